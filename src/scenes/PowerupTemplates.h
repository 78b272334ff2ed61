#pragma once
// The power-ups' scene pieces: the three power-up buttons for the bottom bar (each with its own
// picture and name, popping in and pulsing while it waits), the free-daub and bonus-daub panels
// with their countdowns (over the board, never over the card, so taps reach the card and the
// offered balls), the time bonus's picture, the first match's tutorial, and the ball pick's
// offered ball. `wirePowerups` hands them to the component and binds the buttons.
#include <array>

#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"

namespace engine {
class CanvasGroup;
class Image;
class Label;
class SceneObject;
}  // namespace engine

namespace game {

class powerups;

inline constexpr int kTutorialSortOrder = 45;

// A power-up kind's name as its button and the meter's hint spell it: "FREE DAUB", "BONUS DAUB",
// "+15 SEC"; empty for any other kind.
const char* powerupName(int kind);

struct PowerupLook {
    // A thumb-sized button, between the meter and the bingo button.
    static constexpr engine::Vec2 kButtonSize{184, 204};
    static constexpr float kOfferedBall = 250;
};

struct PowerupPieces {
    std::array<engine::SceneObject*, 3> buttons;  // by kind: free daub, bonus daub, time bonus
    engine::CanvasGroup& freeDaubPanel;
    engine::Label& freeDaubCountdown;
    engine::CanvasGroup& ballDaubPanel;
    engine::Label& ballDaubCountdown;
    engine::Image& timeBonus;
    engine::SceneObject& tutorial;
};

// The buttons go under `bottomBar` centred at `buttonCentre` (its bottom-left units); the panels
// and the picture under `effects` (a canvas over the match); the tutorial on its own canvas.
// Everything starts hidden. One batch.
PowerupPieces buildPowerupPieces(engine::Scene& scene, engine::SceneObject& bottomBar,
                                 engine::Vec2 buttonCentre, engine::SceneObject& effects);

// Sets the component's fields and binds the buttons and the tutorial's close control to it.
void wirePowerups(powerups& component, const PowerupPieces& pieces);

// The ball pick's offered ball, tagged "BingoBallPowers".
engine::Template OfferedBallTemplate();

}  // namespace game
