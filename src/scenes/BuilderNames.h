#pragma once
// What every scene builder names: the kit's pieces, the engine's types it places, and the text
// colours of the game's dark screens. A builder's .cpp brings them all in with one line in its
// unnamed namespace (`using namespace builder;`) and keeps its own colours beside them.
#include "platform/engine/Math.h"
#include "platform/ui/Label.h"
#include "scenes/MatchArt.h"
#include "scenes/SceneKit.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace game::builder {

using kit::image;
using kit::label;
using kit::node;
using kit::overlayCanvas;
using kit::TextLook;

using engine::Color;
using engine::Image;
using engine::Label;
using engine::SceneObject;
using engine::TextAlign;
using engine::Vec2;

using kit::kInk;
using kit::kWhite;
inline constexpr Color kMuted = MatchLook::kCaption;
inline constexpr Color kGold = MatchLook::kGold;

}  // namespace game::builder
