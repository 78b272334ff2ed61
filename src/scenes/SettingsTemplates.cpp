#include "scenes/SettingsTemplates.h"

#include <string>
#include <type_traits>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "scenes/Art.h"
#include "scenes/MatchArt.h"
#include "scenes/SceneKit.h"
#include "shell/SettingsPamel.h"
#include "shell/SettingsPamel2.h"

namespace quill {
namespace {

using kit::image;
using kit::label;
using kit::node;
using qm::Color;
using qm::SceneObject;
using qm::TextAlign;
using qm::Vec2;

constexpr Color kBackdrop{0.02f, 0.02f, 0.08f, 0.72f};
constexpr Color kTrack = Color::hex(0x2B2F55);
constexpr Color kFill = Color::hex(0x5FD3C4);
constexpr Color kSave = Color::hex(0x2FB67C);
constexpr Color kEnd = Color::hex(0xD9534F);
constexpr Vec2 kCardSize{900, 760};
constexpr float kSliderWidth = 640;

qm::Slider& slider(SceneObject& parent, const std::string& name, Vec2 centre) {
    Art& art = Art::shared();
    const Vec2 size{kSliderWidth, 44};
    // The track takes the presses (and the drags) for the whole slider.
    qm::Image& track = image(parent, name, centre, size,
                             art.pill(static_cast<int>(size.x), static_cast<int>(size.y)), kTrack);
    track.raycastTarget = true;
    SceneObject& s = track.object();
    qm::Image& fill = image(s, "Fill", size * 0.5f, size,
                            art.pill(static_cast<int>(size.x), static_cast<int>(size.y)), kFill);
    fill.filled = true;
    qm::Image& handle = image(s, "Handle", {0, 0}, {84, 84}, art.knob(84));
    handle.object().get<qm::RectTransform>()->place({0, 0.5f}, {0, 0}, {84, 84});
    auto& control = s.add<qm::Slider>();
    control.fill = &fill;
    control.handle = &handle.object();
    return control;
}

qm::Button& actionButton(SceneObject& parent, const std::string& name, const std::string& caption,
                         Vec2 centre, Vec2 size, Color color) {
    qm::Button& b = kit::buttonFace(parent, name, centre, size, color);
    label(b.object(), caption, size * 0.5f + Vec2{0, 4}, size, 48);
    return b;
}

struct Panel {
    SceneObject& object;
    SceneObject& buttons;
};

// Everything both panels have; the component goes on `object`, hidden.
template <class P>
P& buildPanel(qm::Scene& scene, const char* canvasName, qm::AudioSource* music, bool inMatch) {
    qm::Scene::Batch batch(scene);
    Art& art = Art::shared();
    SceneObject& canvas = kit::overlayCanvas(scene, canvasName, kSettingsSortOrder);
    SceneObject& o = scene.create({.name = "SettingsPanel", .parent = &canvas, .active = false});
    o.add<qm::RectTransform>().stretch();
    auto& backdrop = o.add<qm::Image>();
    backdrop.color = kBackdrop;  // shields the screen under the panel from taps

    qm::Image& card =
        image(o, "Card", {540, 1040}, kCardSize,
              art.panel(static_cast<int>(kCardSize.x), static_cast<int>(kCardSize.y)));
    card.raycastTarget = true;
    SceneObject& c = card.object();
    label(c, "Title", "SETTINGS", {450, 680}, {800, 90}, {64, MatchLook::kText});
    label(c, "MusicCaption", "MUSIC", {450, 560}, {760, 50},
          {34, MatchLook::kCaption, TextAlign::Left});
    qm::Slider& musicSlider = slider(c, "MusicSlider", {450, 490});
    label(c, "EffectsCaption", "EFFECTS", {450, 400}, {760, 50},
          {34, MatchLook::kCaption, TextAlign::Left});
    qm::Slider& sfxSlider = slider(c, "EffectsSlider", {450, 330});

    label(c, "HapticsCaption", "HAPTICS", {330, 170}, {520, 60},
          {34, MatchLook::kCaption, TextAlign::Left});
    qm::Image& toggleFace = image(c, "HapticsToggle", {700, 170}, {150, 150}, art.button(150, 150),
                                  Color::hex(0x3C4A8C));
    toggleFace.raycastTarget = true;
    auto& toggle = toggleFace.object().add<qm::Button>();
    toggle.targetGraphic = &toggleFace;
    qm::Image& icon =
        image(toggleFace.object(), "Icon", {75, 79}, {104, 104}, art.vibration(true, 104));

    SceneObject& buttons = node(o, "Buttons", {540, 560}, {900, 170});
    const float width = inMatch ? 420 : 560;
    qm::Button& save = actionButton(buttons, "SaveButton", "SAVE", {inMatch ? 225.0f : 450.0f, 85},
                                    {width, 150}, kSave);

    auto& panel = o.add<P>();
    panel.opaqueColor = kBackdrop;
    panel.settingsimage = &c;
    panel.playbutton = &buttons;
    panel.musicvolume = &musicSlider;
    panel.sfxvolume = &sfxSlider;
    panel.bgmusic = music;
    panel.haptic = &icon;
    panel.onSprite = art.vibration(true, 104);
    panel.offSprite = art.vibration(false, 104);
    panel.camhaptic = scene.engine().services().haptics.get();
    toggle.onClick.subscribeOwned(panel, [&panel] { panel.Toggle(); });
    save.onClick.subscribeOwned(panel, [&panel] { panel.savesettings(); });
    if constexpr (std::is_same_v<P, SettingsPamel>) {
        qm::Button& end =
            actionButton(buttons, "EndMatchButton", "END MATCH", {675, 85}, {width, 150}, kEnd);
        end.onClick.subscribeOwned(panel, [&panel] { panel.endgame(); });
    }
    return panel;
}

}  // namespace

SettingsPamel& buildMatchSettings(qm::Scene& scene, qm::AudioSource* music) {
    return buildPanel<SettingsPamel>(scene, "SettingsCanvas", music, true);
}

SettingsPamel2& buildMenuSettings(qm::Scene& scene, qm::AudioSource* music) {
    return buildPanel<SettingsPamel2>(scene, "SettingsCanvas", music, false);
}

qm::Button& buildGearButton(SceneObject& parent, Vec2 centre, float size, SceneObject& panel) {
    Art& art = Art::shared();
    qm::Button& b =
        kit::buttonFace(parent, "SettingsButton", centre, {size, size}, Color::hex(0x3C4A8C));
    image(b.object(), "Gear", {size / 2, size / 2 + 3}, {size * 0.7f, size * 0.7f},
          art.gear(static_cast<int>(size * 0.7f)));
    b.onClick.subscribeOwned(b.object(), [&panel] { panel.setActive(true); });
    return b;
}

}  // namespace quill
