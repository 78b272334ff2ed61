#pragma once
// The start sequence's scene pieces, each on its own canvas above the match: the card-count
// dialog (a dimmed surface, a centred card with four buttons, the manager tagged
// "DialogManager"), the "3, 2, 1, GO!" countdown with the animation that calls OnGo() at its end,
// and a play button that loads the match scene. Each builder is one batch: fields are wired
// before any creation hook runs.
#include <array>

#include "platform/engine/Math.h"

namespace engine {
class Button;
class Label;
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class DialogManager;
class ReadySteadyGoView;
class SelectCardsCountDialogView;
class StartGameButtonView;

// Canvas sort orders: the match draws at 0; these sit above it.
inline constexpr int kReadySteadyGoSortOrder = 30;
inline constexpr int kDialogSortOrder = 40;

struct CardCountDialog {
    DialogManager& manager;
    SelectCardsCountDialogView& view;
    engine::SceneObject& surface;
    std::array<engine::Button*, 4> buttons;  // one to four cards
};

CardCountDialog buildCardCountDialog(engine::Scene& scene);

struct ReadySteadyGo {
    ReadySteadyGoView& view;  // built hidden; Show() runs the countdown
    engine::Label& label;     // "3", "2", "1", "GO!"
};

// The count sounds and the go sound come from the packaged resources when present.
ReadySteadyGo buildReadySteadyGo(engine::Scene& scene);

// A large play button under `parent` (centre in the parent's bottom-left units).
StartGameButtonView& buildStartGameButton(engine::SceneObject& parent, engine::Vec2 centre,
                                          engine::Vec2 size = {520, 180});

}  // namespace game
