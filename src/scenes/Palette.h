#pragma once
// The match screen's colours by role, in two palettes: the normal one (the card's and the
// match's own look constants) and a high-contrast one (black behind everything, white text, cells
// far apart in lightness as well as hue) that the player's option switches to. The cells take
// their colours from the palette when they are made; PaletteSwitch changes a running scene.
#include "platform/engine/Math.h"

namespace engine {
class Prefs;
}

namespace game {

class CardNumberView;

struct Palette {
    engine::Color cellNormal, cellNormalText;
    engine::Color cellMarked, cellMarkedText;
    engine::Color cellWrong, cellWrongText;
    engine::Color cellDaubbed;
    // Multiply the backgrounds and their sparkle layer: white keeps them, black hides them.
    engine::Color backgroundTint, sparkleTint;
    // The quieter texts (captions, hints) and the board's uncalled numbers.
    engine::Color caption, uncalledText;

    static const Palette& normal();
    static const Palette& highContrast();
    // The one the stored option asks for.
    static const Palette& current(const engine::Prefs& prefs);

    // The cell's look fields, and its look now.
    void paint(CardNumberView& cell) const;
};

}  // namespace game
