#pragma once
// The card's templates and the match screen's card area. A cell is a white rounded button with
// its number (first child) and a hidden star (second child); the card is a dark panel with the
// B I N G O header, 25 cells, the hidden win and bad-bingo panels, two audio players and, below
// the card in the bottom bar, the big bingo button; its root carries a canvas group, which the
// match timer turns off at time-out. The falling ball is one ball of the full-card ending's heap:
// a small glossy ball with a box collider, in the five letter colours in turn. The card area is the
// card panel (where the factory creates cards) with the four layout containers, the factory and the
// layout manager.
//
// Inside a card every piece is placed by anchors (fractions of the card), so a card shrunk into
// a multi-card container keeps its proportions.
#include <array>

#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace game {

class BingoCardsFactory;
class CardsLayoutManager;

struct CardLook {
    // The card as one card fills the card area, in canvas units.
    static constexpr engine::Vec2 kCardSize{1080, 940};
    // Where the card area sits on the portrait canvas (its centre).
    static constexpr engine::Vec2 kCardAreaCentre{540, 690};

    static constexpr engine::Color kNormalButton{1, 1, 1, 1};
    static constexpr engine::Color kNormalText = engine::Color::hex(0x1B1E2B);
    static constexpr engine::Color kMarkedButton = engine::Color::hex(0xD6336C);
    static constexpr engine::Color kMarkedText{1, 1, 1, 1};
    // A wrong mark flashes amber with dark text and a cross badge: far from the marked pink in
    // every colour vision (tools/lookcheck measures it), and a shape as well as a colour.
    static constexpr engine::Color kWrongButton = engine::Color::hex(0xFFB000);
    static constexpr engine::Color kWrongText = kNormalText;
    static constexpr engine::Color kDaubbed = engine::Color::hex(0xA61E4D);

    // A cell's side, the gap between columns and between rows: the face the player sees is
    // Art::kCellFace of the side, at least 132 units with the gaps around it.
    static constexpr float kCell = 146;
    static constexpr float kColumnPitch = 170;
    static constexpr float kRowPitch = 150;
    // The top row's centre in card units from the card's bottom, and its cells' top edge on
    // the canvas (one card in the card area), which pop-ups keep above.
    static constexpr float kFirstRowY = 716;
    static constexpr float kRowsTop = kCardAreaCentre.y - kCardSize.y / 2 + kFirstRowY + kCell / 2;

    // The full-card ending's balls: diameter and collider side, in canvas units.
    static constexpr float kFallingBall = 40;
};

// One cell, not yet initialised: the card gives it its number.
engine::Template CardNumberViewTemplate();
// A whole card: its BingoCardView with the 25 cells wired to their fields, and its falling ball.
engine::Template BingoCardTemplate();
// One falling ball of the full-card ending; each copy takes the next letter colour.
engine::Template FallingBallTemplate();

struct CardsArea {
    BingoCardsFactory& factory;
    CardsLayoutManager& layoutManager;
    engine::SceneObject& cardpanel;
    // One, two, three and four cards.
    std::array<engine::RectTransform*, 4> layouts;
    // An empty rectangle over the single card's 25 cells: what nothing may cover while they
    // can be marked.
    engine::RectTransform& rows;
};

// Builds the card area under `canvas` (a full-screen canvas object) as one batch: the card
// panel, the four containers, the factory tagged "BingoCardsFactory" and the layout manager
// tagged "CardsLayoutManager".
CardsArea BuildCardsArea(engine::Scene& scene, engine::SceneObject& canvas);

}  // namespace game
