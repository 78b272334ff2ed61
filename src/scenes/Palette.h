#pragma once
// The match screen's colours by role, in two palettes: the normal one (the card's and the
// match's own look constants) and a high-contrast one (black behind everything, white text, cells
// far apart in lightness as well as hue) that the player's option switches to. The cells take
// their colours from the palette when they are made; PaletteSwitch changes a running scene.
#include "platform/engine/Math.h"

namespace qm {
class Prefs;
}

namespace quill {

class CardNumberView;

struct Palette {
    qm::Color cellNormal, cellNormalText;
    qm::Color cellMarked, cellMarkedText;
    qm::Color cellWrong, cellWrongText;
    qm::Color cellDaubbed;
    // Multiply the backgrounds and their sparkle layer: white keeps them, black hides them.
    qm::Color backgroundTint, sparkleTint;
    // The quieter texts (captions, hints) and the board's uncalled numbers.
    qm::Color caption, uncalledText;

    static const Palette& normal();
    static const Palette& highContrast();
    // The one the stored option asks for.
    static const Palette& current(const qm::Prefs& prefs);

    // The cell's look fields, and its look now.
    void paint(CardNumberView& cell) const;
};

}  // namespace quill
