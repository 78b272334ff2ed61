#pragma once
// The match screen's own colours and pictures, beside the shared Art: the backgrounds the match
// draws from, the soft sparkle layers laid over them, the score pop-up's backing, the board's
// number disc and the power meter's fill. Pictures are painted once and shared.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/Sprite.h"

namespace game {

struct MatchLook {
    // Light text on the dark panels, and its quieter caption shade.
    static constexpr engine::Color kText{1, 1, 1, 1};
    static constexpr engine::Color kCaption = engine::Color::hex(0xB8C2F0);
    static constexpr engine::Color kGold = engine::Color::hex(0xFFC233);
    // Pop-ups: gains in gold-green, losses in red, both bright on the dark backing.
    static constexpr engine::Color kPlus = engine::Color::hex(0x8CE99A);
    static constexpr engine::Color kMinus = engine::Color::hex(0xFF6B6B);
    // An uncalled number on the board: a faint disc and a quiet numeral.
    static constexpr engine::Color kUncalledDisc{1, 1, 1, 0.07f};
    static constexpr engine::Color kUncalledText{1, 1, 1, 0.62f};  // 4.5:1 on the board's panel
    static constexpr engine::Color kMeterTrack{0, 0, 0, 0.45f};

    // The smallest text on the match screen: captions and hints 12 px tall in a 540 px window.
    static constexpr float kSmallText = 34;

    static constexpr engine::Vec2 kPopupSize{230, 92};
    static constexpr engine::Vec2 kMeterFillSize{330, 34};
};

class MatchArt {
  public:
    // The deep two-colour gradients, in draw order: indigo-violet, teal-navy, plum-crimson,
    // midnight-blue.
    static std::vector<engine::SpriteRef> backgrounds();
    // Transparent layers of soft light specks, one of which the scene's random view shows over
    // the background.
    static std::vector<engine::SpriteRef> sparkleLayers();
    // A dark translucent pill (kPopupSize) behind a pop-up's amount, so it reads over any cell.
    static engine::SpriteRef popupBacking();
    // The board's number: a soft white disc, tinted by the number's button state.
    static engine::SpriteRef boardDisc(int size);
    // The meter's fill (kMeterFillSize): a gold-to-amber pill with a light top edge.
    static engine::SpriteRef meterFill();
};

}  // namespace game
