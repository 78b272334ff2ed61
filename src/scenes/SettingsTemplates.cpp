/*
 * Builds one settings panel in two variants, for the match and for the menu, and the gear button
 * that opens it. buildPanel lays out a hidden panel object with a backdrop, a card and a row of
 * buttons, then hands the sliders, pictures and music source to the panel component `P`, whose
 * methods the buttons call. The haptics switch is worked by that component, while the other
 * switches each carry their own OptionToggle. SwitchWords watches the haptics picture and keeps
 * the words and colours in step with it.
 */
#include "scenes/SettingsTemplates.h"

#include <optional>
#include <string>
#include <string_view>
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
#include "scenes/BuilderNames.h"
#include "scenes/MatchArt.h"
#include "scenes/PaletteSwitch.h"
#include "scenes/SceneKit.h"
#include "shell/OptionToggle.h"
#include "shell/PauseOnFocusLoss.h"
#include "shell/PlayerOptions.h"
#include "shell/SettingsPamel.h"
#include "shell/SettingsPamel2.h"

namespace game {
namespace {

using namespace builder;

constexpr Color kBackdrop{0.02f, 0.02f, 0.08f, 0.72f};
constexpr Color kTrack = Color::hex(0x2B2F55);
constexpr Color kFill = Color::hex(0x5FD3C4);
constexpr Color kSave = Color::hex(0x2FB67C);
constexpr Color kEnd = Color::hex(0xD9534F);
// The card holds the two sliders, four switches and, along its bottom, the buttons.
constexpr Vec2 kSettingsCardSize{900, 1380}, kSettingsCardCentre{540, 1040};
constexpr float kCardBottom = kSettingsCardCentre.y - kSettingsCardSize.y / 2;
// The row of buttons is placed in the panel's units, not the card's, so it is measured up from the
// card's lower edge at 1040 - 690 = 350, which gives 500. A change to the card's height or
// vertical centre reaches the buttons only through this sum.
constexpr Vec2 kButtonsCentre{540, kCardBottom + 150};
constexpr Vec2 kToggleSize{240, 132};
// Has to stay above the switch's height of 132; as it is, 8 units remain between one switch and
// the next.
constexpr float kSettingsRowPitch = 140;
constexpr Color kToggleOff = Color::hex(0x3C4A8C);
constexpr Color kToggleOnText = Color::hex(0x10142A);
constexpr float kSliderWidth = 640;

// The haptics switch's state in words and colour, read from the picture the panel shows on it.
class SwitchWords : public engine::Component {
  public:
    Image* face = nullptr;
    Image* picture = nullptr;
    Label* state = nullptr;
    const engine::Sprite* onSprite = nullptr;
    // The initialiser belongs to offTextColor alone, so the builder must set the other three.
    Color onColor, offColor, onTextColor, offTextColor = MatchLook::kText;

  protected:
    void onUpdate() override {
        // Compared by address: onSprite has to be the very sprite object the panel puts on the
        // picture, as an equal-looking copy would read as off.
        const bool on = picture->sprite.get() == onSprite;
        // shown_ starts empty, and an empty optional equals neither true nor false, so the first
        // update always writes the words and colours, whatever the label was built with. After
        // that only a change of state gets past this line.
        if (on == shown_) return;
        shown_ = on;
        face->color = on ? onColor : offColor;
        state->setText(on ? "ON" : "OFF");
        state->color = on ? onTextColor : offTextColor;
        picture->color = on ? kToggleOnText : MatchLook::kText;
    }

  private:
    std::optional<bool> shown_;
};

// The fill and the handle are children of the track, and the Slider component sits on the track's
// object, so moving or hiding the track takes the whole control with it.
engine::Slider& slider(SceneObject& parent, const std::string& name, Vec2 centre) {
    Art& art = Art::shared();
    const Vec2 size{kSliderWidth, 44};
    // The track takes the presses (and the drags) for the whole slider.
    engine::Image& track =
        image(parent, name, centre, size,
              art.pill(static_cast<int>(size.x), static_cast<int>(size.y)), kTrack);
    track.raycastTarget = true;
    SceneObject& s = track.object();
    engine::Image& fill =
        image(s, "Fill", size * 0.5f, size,
              art.pill(static_cast<int>(size.x), static_cast<int>(size.y)), kFill);
    // Lets the slider show just a part of the fill while the picture itself keeps the track's full
    // size.
    fill.filled = true;
    engine::Image& handle = image(s, "Handle", {0, 0}, {84, 84}, art.knob(84));
    // Hangs the handle from the track's left edge at half height, in place of the corner position
    // given above. At 84 units on a 44-unit track it stands out by 20 above and below.
    handle.object().get<engine::RectTransform>()->place({0, 0.5f}, {0, 0}, {84, 84});
    auto& control = s.add<engine::Slider>();
    control.fill = &fill;
    control.handle = &handle.object();
    return control;
}

engine::Button& actionButton(SceneObject& parent, const std::string& name,
                             const std::string& caption, Vec2 centre, Vec2 size, Color color) {
    engine::Button& b = kit::buttonFace(parent, name, centre, size, color);
    // Centred, then lifted by 4 units: a button of 360 by 150 gets its caption at {180, 79}.
    label(b.object(), caption, size * 0.5f + Vec2{0, 4}, size, 48);
    return b;
}

struct Panel {
    SceneObject& object;
    SceneObject& buttons;
};

// Everything both panels have; the component goes on `object`, hidden.
template <class P>
P& buildPanel(engine::Scene& scene, const char* canvasName, engine::AudioSource* music,
              bool inMatch) {
    // Held until the function returns, so the components get their fields before their creation
    // hooks run, even the panel's, which are set near the end.
    engine::Scene::Batch batch(scene);
    PlayerOptions::apply(scene.engine());  // the stored comfort options hold from the start
    Art& art = Art::shared();
    SceneObject& canvas = kit::overlayCanvas(scene, canvasName, kSettingsSortOrder);
    canvas.add<PaletteSwitch>();  // the panel's high-contrast switch recolours the whole scene
    // Only the panel object is inactive. What sits on the canvas, such as PaletteSwitch and the
    // match's PauseOnFocusLoss, is not hidden along with it.
    SceneObject& o = scene.create({.name = "SettingsPanel", .parent = &canvas, .active = false});
    // Covers the whole canvas, so the object's own image can be the backdrop and its children are
    // placed in canvas units.
    o.add<engine::RectTransform>().stretch();
    auto& backdrop = o.add<engine::Image>();
    backdrop.color = kBackdrop;  // shields the screen under the panel from taps

    engine::Image& card = image(
        o, "Card", kSettingsCardCentre, kSettingsCardSize,
        art.panel(static_cast<int>(kSettingsCardSize.x), static_cast<int>(kSettingsCardSize.y)));
    card.raycastTarget = true;
    SceneObject& c = card.object();
    label(c, "Title", "SETTINGS", {450, 1300}, {800, 90}, {64, MatchLook::kText});
    label(c, "MusicCaption", "MUSIC", {450, 1190}, {760, 50},
          {34, MatchLook::kCaption, TextAlign::Left});
    engine::Slider& musicSlider = slider(c, "MusicSlider", {450, 1125});
    label(c, "EffectsCaption", "EFFECTS", {450, 1040}, {760, 50},
          {34, MatchLook::kCaption, TextAlign::Left});
    engine::Slider& sfxSlider = slider(c, "EffectsSlider", {450, 975});

    // One row per switch: the caption on the left, the switch on the right.
    float rowY = 845;
    // Places a row at rowY and then steps rowY down, so the order of the calls is the order on the
    // card: 845, 705, 565, 425. A fifth row at 285 would reach down to 219, into the buttons,
    // whose upper edge is at 225 in the card's units.
    const auto row = [&](const std::string& name, std::string_view caption) -> engine::Image& {
        label(c, name + "Caption", std::string(caption), {330, rowY}, {480, 60},
              {34, MatchLook::kCaption, TextAlign::Left});
        engine::Image& face =
            image(c, name + "Toggle", {670, rowY}, kToggleSize,
                  art.button(static_cast<int>(kToggleSize.x), static_cast<int>(kToggleSize.y)),
                  kToggleOff);
        face.raycastTarget = true;
        face.object().add<engine::Button>().targetGraphic = &face;
        rowY -= kSettingsRowPitch;
        return face;
    };
    engine::Image& toggleFace = row("Haptics", "HAPTICS");
    auto& toggle = *toggleFace.object().get<engine::Button>();
    // The icon and, beside it, the state in words: the picture alone says too little.
    engine::Image& icon = image(toggleFace.object(), "Icon", {62, kToggleSize.y / 2 + 4}, {84, 84},
                                art.vibration(true, 84));
    auto& words = toggleFace.object().add<SwitchWords>();
    words.face = &toggleFace;
    words.picture = &icon;
    words.state = &label(toggleFace.object(), "State", "ON", {160, kToggleSize.y / 2 + 4},
                         {150, kToggleSize.y}, {44, MatchLook::kText});
    words.onColor = kFill;
    words.offColor = kToggleOff;
    words.onTextColor = kToggleOnText;
    // These switches need nothing from the panel component. The option's key names the scene
    // objects and its caption is the text on the left.
    for (PlayerOption option :
         {PlayerOption::CallerVoice, PlayerOption::ReducedMotion, PlayerOption::HighContrast}) {
        engine::Image& face =
            row(std::string(PlayerOptions::key(option)), PlayerOptions::caption(option));
        auto& optionToggle = face.object().add<OptionToggle>();
        optionToggle.option = option;
        optionToggle.face = &face;
        optionToggle.state = &label(face.object(), "State", "OFF", kToggleSize * 0.5f + Vec2{0, 4},
                                    kToggleSize, {44, MatchLook::kText});
        optionToggle.onColor = kFill;
        optionToggle.offColor = kToggleOff;
        optionToggle.onTextColor = kToggleOnText;
        // optionToggle is a reference, so the lambda captures the component itself and stays valid
        // after this pass of the loop.
        face.object().get<engine::Button>()->onClick.subscribeOwned(
            optionToggle, [&optionToggle] { optionToggle.Toggle(); });
    }

    // A sibling of the card, not its child, so the panel can scale or show the two separately.
    SceneObject& buttons = node(o, "Buttons", kButtonsCentre, {900, 170});
    // In the match two buttons share the 900-wide row: SAVE spans 60 to 420 and END MATCH 480 to
    // 840. In the menu SAVE alone spans 170 to 730. The widths follow inMatch but END MATCH
    // follows the type `P`, so callers must keep the two in agreement.
    const float width = inMatch ? 360 : 560;
    engine::Button& save = actionButton(buttons, "SaveButton", "SAVE",
                                        {inMatch ? 240.0f : 450.0f, 85}, {width, 150}, kSave);
    // Opening the panel puts the keyboard's ring here, never on a switch or on END MATCH.
    save.mainAction = true;

    auto& panel = o.add<P>();
    panel.opaqueColor = kBackdrop;
    panel.settingsimage = &c;
    panel.playbutton = &buttons;
    panel.musicvolume = &musicSlider;
    panel.sfxvolume = &sfxSlider;
    // Null when the scene has no music; it is passed on without a check.
    panel.bgmusic = music;
    panel.haptic = &icon;
    panel.onSprite = art.vibration(true, 84);
    panel.offSprite = art.vibration(false, 84);
    // Taken from the panel's own reference, so that SwitchWords compares with the sprite object
    // the panel holds. It is a bare pointer and relies on panel.onSprite keeping that sprite.
    words.onSprite = panel.onSprite.get();
    panel.camhaptic = scene.engine().services().haptics.get();
    toggle.onClick.subscribeOwned(panel, [&panel] { panel.Toggle(); });
    save.onClick.subscribeOwned(panel, [&panel] { panel.savesettings(); });
    // Decided at compile time, so SettingsPamel2 needs no endgame() for this template to compile.
    if constexpr (std::is_same_v<P, SettingsPamel>) {
        engine::Button& end =
            actionButton(buttons, "EndMatchButton", "END MATCH", {660, 85}, {width, 150}, kEnd);
        end.onClick.subscribeOwned(panel, [&panel] { panel.endgame(); });
        canvas.add<PauseOnFocusLoss>().panel = panel;
    }
    return panel;
}

}  // namespace

SettingsPamel& buildMatchSettings(engine::Scene& scene, engine::AudioSource* music) {
    return buildPanel<SettingsPamel>(scene, "SettingsCanvas", music, true);
}

SettingsPamel2& buildMenuSettings(engine::Scene& scene, engine::AudioSource* music) {
    return buildPanel<SettingsPamel2>(scene, "SettingsCanvas", music, false);
}

engine::Button& buildGearButton(SceneObject& parent, Vec2 centre, float size, SceneObject& panel) {
    Art& art = Art::shared();
    engine::Button& b =
        kit::buttonFace(parent, "SettingsButton", centre, {size, size}, Color::hex(0x3C4A8C));
    // The gear takes 70% of the button and sits 3 units above its middle: at a size of 100 it is
    // 70 wide, centred at {50, 53}.
    image(b.object(), "Gear", {size / 2, size / 2 + 3}, {size * 0.7f, size * 0.7f},
          art.gear(static_cast<int>(size * 0.7f)));
    // The button's object owns the subscription while the lambda holds a plain reference to
    // `panel`, so the panel object must last as long as the button can be pressed.
    b.onClick.subscribeOwned(b.object(), [&panel] { panel.setActive(true); });
    return b;
}

}  // namespace game
