#pragma once
// The platform's own screens (lobby, results, the fair-play panel) in the game's look: a deep
// gradient behind, dark translucent panels, pill buttons (green for the screen's main action,
// violet for the others, gold for a choice taken, which is also underlined so colour is never
// the only cue), gold titles and light text. Every text is at least kSmallestText: capitals 12 px
// tall in a 300-pixel-wide window, where the canvas shows at 0.28 of its size. Positions are
// canvas units from the parent's bottom-left corner.
#include <string>

#include "platform/engine/Component.h"
#include "scenes/SceneKit.h"  // the game's own builders, which these screens dress

namespace tournament {
class DevicePlatform;
}  // namespace tournament

namespace tournament::look {

inline constexpr float kSmallestText = 62;
inline constexpr float kTitleText = 96;
// A line of kSmallestText text, and the gap between two.
inline constexpr float kLine = 72;

inline constexpr engine::Color kText{1, 1, 1, 1};
inline constexpr engine::Color kCaption = engine::Color::hex(0xB8C2F0);
inline constexpr engine::Color kGold = engine::Color::hex(0xFFC233);
inline constexpr engine::Color kInk = engine::Color::hex(0x1B1E2B);
inline constexpr engine::Color kWarn = engine::Color::hex(0xFF9E7A);
inline constexpr engine::Color kMain = engine::Color::hex(0x2FB67C);
inline constexpr engine::Color kOther = engine::Color::hex(0x3C4A8C);
// The player's own line on a leaderboard.
inline constexpr engine::Color kOwnLine = engine::Color::hex(0x4B3C9C);

// A full-screen canvas with the platform's gradient behind everything on it, and the platform's
// music: the file the game asked for, at the platform's own level.
engine::SceneObject& screen(engine::Scene& scene, const std::string& name,
                            DevicePlatform& platform);
// The platform's name at the top, and a line under it.
engine::Label& header(engine::SceneObject& screen, const std::string& subtitle);

struct TextStyle {
    float size = kSmallestText;  // raised to kSmallestText when smaller
    engine::Color color = kText;
    bool bold = false;
    engine::TextAlign align = engine::TextAlign::Center;
    bool wrap = false;
};
engine::Label& text(engine::SceneObject& parent, const std::string& name, std::string value,
                    engine::Vec2 centre, engine::Vec2 size, TextStyle style = {});
// A caption in capitals over a group of controls, at the group's left.
engine::Label& caption(engine::SceneObject& parent, std::string value, engine::Vec2 centre,
                       float width);
engine::Image& panel(engine::SceneObject& parent, const std::string& name, engine::Vec2 centre,
                     engine::Vec2 size);
engine::Button& button(engine::SceneObject& parent, const std::string& name, std::string caption,
                       engine::Vec2 centre, engine::Vec2 size, engine::Color face);
// The caption a `button` was made with.
engine::Label& captionOf(engine::Button& button);

// One of a group of choices (practice or paid, a difficulty): gold and underlined when taken.
class Choice : public engine::Component {
  public:
    engine::Button* button = nullptr;
    engine::SceneObject* underline = nullptr;

    static Choice& make(engine::SceneObject& parent, const std::string& name, std::string caption,
                        engine::Vec2 centre, engine::Vec2 size);
    void show(bool taken);
};

}  // namespace tournament::look
