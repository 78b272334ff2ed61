/*
 * Holds the two colour sets, picks one from the stored option and copies a set into a card cell.
 * Both sets are constants shared by every caller, so switching means choosing another reference
 * and painting again, never editing a palette.
 */
#include "scenes/Palette.h"

#include "card/CardNumberView.h"
#include "scenes/CardTemplates.h"
#include "scenes/MatchArt.h"
#include "shell/PlayerOptions.h"

namespace game {

// The static is built on the first call and lives until the program ends, so callers may keep the
// reference.
const Palette& Palette::normal() {
    static const Palette p{
        .cellNormal = CardLook::kNormalButton,
        .cellNormalText = CardLook::kNormalText,
        .cellMarked = CardLook::kMarkedButton,
        .cellMarkedText = CardLook::kMarkedText,
        .cellWrong = CardLook::kWrongButton,
        .cellWrongText = CardLook::kWrongText,
        .cellDaubbed = CardLook::kDaubbed,
        .backgroundTint = {1, 1, 1, 1},
        .sparkleTint = {1, 1, 1, 1},
        .caption = MatchLook::kCaption,
        .uncalledText = MatchLook::kUncalledText,
    };
    return p;
}

// The sparkle tint is zero in alpha as well, so that layer vanishes, while the background stays
// opaque and turns black.
const Palette& Palette::highContrast() {
    // Marked is a deep blue with white numbers, wrong an amber with black ones: apart in
    // lightness and on the blue-yellow axis that red-blind and green-blind players keep.
    static const Palette p{
        .cellNormal = {1, 1, 1, 1},
        .cellNormalText = {0, 0, 0, 1},
        .cellMarked = engine::Color::hex(0x0038B8),
        .cellMarkedText = {1, 1, 1, 1},
        .cellWrong = engine::Color::hex(0xFFB000),
        .cellWrongText = {0, 0, 0, 1},
        .cellDaubbed = engine::Color::hex(0x001E66),
        .backgroundTint = {0, 0, 0, 1},
        .sparkleTint = {0, 0, 0, 0},
        .caption = {1, 1, 1, 1},
        .uncalledText = {1, 1, 1, 0.92f},
    };
    return p;
}

// Reads the option on each call; a reference kept from earlier does not follow a later change.
const Palette& Palette::current(const engine::Prefs& prefs) {
    return PlayerOptions::isOn(prefs, PlayerOption::HighContrast) ? highContrast() : normal();
}

// `RefreshLook` comes last because it shows the colours just stored; called sooner, it would draw
// the old ones.
void Palette::paint(CardNumberView& cell) const {
    cell.normalbuttoncolor = cellNormal;
    cell.normaltextcolor = cellNormalText;
    cell.markedbuttoncolor = cellMarked;
    cell.markedtextcolor = cellMarkedText;
    cell.wrongbuttoncolor = cellWrong;
    cell.wrongtextcolor = cellWrongText;
    cell.Daubbedcolor = cellDaubbed;
    cell.RefreshLook();
}

}  // namespace game
