#pragma once
// Helpers for the app-shell tests: the real menu and match scenes in a headless engine, and taps
// on named objects through the pointer's hit test, as a player makes them.
#include <string_view>

#include "core/BingoCardsCollection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace shellscene {

// Finds the active object of that name, or fails the test.
inline engine::SceneObject& named(engine::Engine& engine, std::string_view name) {
    engine::SceneObject* o = engine.scene().find(name);
    EXPECT_NE(o, nullptr) << name;
    if (o == nullptr) throw std::runtime_error("no object " + std::string(name));
    return *o;
}

// A tap at the centre of the named object, in the next frame's input; true when it was found.
inline bool tap(engine::Engine& engine, std::string_view name) {
    engine::SceneObject* o = engine.scene().find(name);
    if (o == nullptr) return false;
    engine.input().click(o->get<engine::RectTransform>()->worldCenter());
    return true;
}

}  // namespace shellscene
