/*
 * Builds the whole menu in code in one pass: objects are created, components added to them, and
 * pointers and click handlers wired between them. `buildMenuScene` first makes the menu manager,
 * because the title and the buttons write into it or call it, then the functions object, and last
 * the pop-ups, which need both. Small helpers place things by centre, in canvas units from the
 * parent's bottom-left corner. Nothing runs per frame here; after the build, control enters
 * through button handlers and through the components that were given references.
 */
#include "scenes/MenuScene.h"

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Art.h"
#include "scenes/BuilderNames.h"
#include "scenes/KeyboardTemplates.h"
#include "scenes/MatchArt.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsTemplates.h"
#include "shell/GradientBackground.h"
#include "shell/HapticPreference.h"
#include "shell/MainFunctions.h"
#include "shell/MenuManager.h"
#include "shell/Notification.h"
#include "shell/SettingsPamel2.h"
#include "shell/UITextGradient.h"
#include "shell/boardder.h"
#include "shell/lovepanel1.h"

namespace game {
namespace {

using namespace builder;

// Shared by PLAY, LET'S PLAY and RATE, so a change here recolours the pop-ups' main choices too.
constexpr Color kPlay = Color::hex(0x2FB67C);
constexpr Color kSmallButton = Color::hex(0x3C4A8C);
constexpr Color kPanelBackdrop{0.02f, 0.02f, 0.08f, 0.72f};
constexpr int kTitleStars = 18;

// A small round button with a caption under it; held square whatever its row does.
engine::Button& smallButton(SceneObject& row, const std::string& name, const std::string& caption,
                            float x, engine::SpriteRef icon) {
    // The face spans y 45 to 195 in the row and the caption -8 to 36, which leaves 9 units between
    // them; a larger face or caption has to keep that gap.
    engine::Button& b = kit::buttonFace(row, name, {x, 120}, {150, 150}, kSmallButton);
    b.object().add<boardder>();
    // An empty sprite reference skips the icon and leaves a plain face with its caption.
    if (icon) image(b.object(), "Icon", {75, 79}, {100, 100}, std::move(icon));
    label(row, caption, {x, 14}, {240, 44}, {MatchLook::kSmallText, MatchLook::kCaption});
    return b;
}

// A pop-up of the menu: a dimmed backdrop, hidden, with a card that grows in.
struct Popup {
    // The component sits on the full-screen backdrop, so `panel.object()` is the whole pop-up, and
    // that is what gets handed out for showing. Content goes into `card`, with positions counted
    // from the card's own corner.
    lovepanel1& panel;
    SceneObject& card;
};

// Returns references to objects the scene holds, so the `Popup` itself is a throwaway pair that
// may die when the builder returns.
Popup popup(SceneObject& canvas, const std::string& name, Vec2 cardSize) {
    engine::Scene& scene = canvas.scene();
    SceneObject& o = scene.create({.name = name, .parent = &canvas, .active = false});
    o.add<engine::RectTransform>().stretch();
    o.add<engine::Image>().color = kPanelBackdrop;
    engine::Image& card =
        image(o, "Card", {540, 1000}, cardSize,
              Art::shared().panel(static_cast<int>(cardSize.x), static_cast<int>(cardSize.y)));
    card.raycastTarget = true;
    auto& panel = o.add<lovepanel1>();
    panel.lovepanelimage = &card.object();
    // The same constant the backdrop image was given above; change both together, or the panel's
    // idea of its full colour no longer matches the picture.
    panel.opaqueColor = kPanelBackdrop;
    return {panel, card.object()};
}

engine::Button& popupButton(Popup& p, const std::string& name, const std::string& caption, Vec2 at,
                            Vec2 size, Color color) {
    engine::Button& b = kit::buttonFace(p.card, name, at, size, color);
    // Centred, then raised 4 units: a 340 by 150 button puts its caption at {170, 79}.
    label(b.object(), caption, size * 0.5f + Vec2{0, 4}, size, 46);
    return b;
}

void text(SceneObject& parent, const std::string& content, Vec2 at, Vec2 size, float fontSize,
          Color color = MatchLook::kText) {
    // Turns a label into body copy that breaks its lines within `size.x` and drops the bold
    // weight.
    engine::Label& l = label(parent, content, at, size, {fontSize, color});
    l.wrap = true;
    l.bold = false;
}

void buildTitle(SceneObject& canvas, MenuManager& menu) {
    Art& art = Art::shared();
    SceneObject& title = node(canvas, "Title", {540, 1440}, {960, 420});
    title.add<engine::CanvasGroup>();
    engine::Label& name =
        label(title, "Name", "QUILLMERE", {480, 290}, {960, 180}, {150, MatchLook::kText});
    auto& gradient = name.object().add<UITextGradient>();
    gradient.m_color1 = Color::hex(0xFFE08A);
    gradient.m_color2 = Color::hex(0xFF8A3D);
    for (int letter = 0; letter < 5; ++letter) {
        // Spreads the five balls around the title's middle at 480: letter 0 lands at 140, letter 2
        // at 480, letter 4 at 820. With 150-unit balls on a 170 pitch, 20 units stay free between
        // neighbours.
        const float x = 480 + 170 * static_cast<float>(letter - 2);
        engine::Image& ball = image(title, std::string("Ball") + Art::letterChar(letter), {x, 90},
                                    {150, 150}, art.ball(letter, 150));
        label(ball.object(), std::string(1, Art::letterChar(letter)), {75, 78}, {150, 150},
              {78, Art::letterTextColor(letter)});
    }
    // Gives the menu the title's transform, so the lettering and the balls, all children of this
    // node, move as one.
    menu.image2 = title.get<engine::RectTransform>();

    // Stars thrown out over the title when it lands; they fall away and the effect ends.
    SceneObject& stars = node(canvas, "TitleStars", {540, 1520}, {20, 20}, false);
    for (int i = 0; i < kTitleStars; ++i) {
        // Varied sizes without a random draw, always within 36 to 75: star 0 is 36, star 5 is 71,
        // star 6 wraps round to 38 and star 17 reaches 75.
        const int size = 36 + (i * 7) % 40;
        image(stars, "Star", {10, 10}, {static_cast<float>(size), static_cast<float>(size)},
              art.star(size));
    }
    auto& effect = stars.add<engine::ParticleSystem>();
    effect.minSpeed = 350;
    effect.maxSpeed = 900;
    effect.spread_deg = 150;
    menu.particless = &stars;
}

void buildPanels(SceneObject& canvas, MainFunctions& functions, MenuManager& menu) {
    Popup welcome = popup(canvas, "WelcomePanel", {900, 900});
    label(welcome.card, "WELCOME!", {450, 790}, {800, 100}, {72, MatchLook::kGold});
    text(welcome.card,
         "A ball is called every few seconds. Tap its number on your card, claim every line "
         "with BINGO and beat the clock. Mark the newest ball fast to charge your power-ups.",
         {450, 500}, {780, 420}, 40);
    // Straight on into the lobby, as PLAY would: the panel has told what to do.
    engine::Button& letsPlay =
        popupButton(welcome, "CloseWelcome", "LET'S PLAY", {450, 130}, {560, 150}, kPlay);
    // Makes this the button the keyboard's Enter presses while the panel is up.
    letsPlay.mainAction = true;
    // The capture binds `p` to the panel component, not to the local `welcome`. Capturing
    // `welcome` by reference would dangle once this function returns, long before the click.
    letsPlay.onClick.subscribeOwned(welcome.panel, [&p = welcome.panel, &menu] {
        p.closelove();
        menu.playaudio();
        menu.PressPlayButton();
    });
    // The functions object receives the inactive root, backdrop included; activating only the card
    // would show nothing, since its parent would still be off.
    functions.welcomepanel = &welcome.panel.object();

    Popup rate = popup(canvas, "RatePanel", {900, 760});
    label(rate.card, "ENJOYING QUILLMERE?", {450, 650}, {820, 100}, {58, MatchLook::kGold});
    text(rate.card, "A rating helps other players find the game.", {450, 450}, {760, 200}, 40);
    popupButton(rate, "RateNow", "RATE", {250, 130}, {340, 150}, kPlay)
        .onClick.subscribeOwned(rate.panel, [&functions, &p = rate.panel] {
            functions.Rate();
            p.closelove();
        });
    // The keyboard's Enter dismisses the panel: it never opens a browser unasked.
    engine::Button& later =
        popupButton(rate, "RateLater", "LATER", {650, 130}, {340, 150}, kSmallButton);
    later.mainAction = true;
    later.onClick.subscribeOwned(rate.panel, [&p = rate.panel] { p.closelove(); });
    functions.rate2 = &rate.panel.object();
}

}  // namespace

void buildMenuScene(engine::Scene& scene) {
    // Creation hooks wait until this batch ends, at the function's return. That is why fields can
    // be set after `add`, as with `playOnAwake` or `menu.image2`: the hooks find them already
    // filled in.
    engine::Scene::Batch batch(scene);
    Art& art = Art::shared();
    engine::Engine& engine = scene.engine();
    SceneObject& canvas = kit::overlayCanvas(scene, "MenuCanvas", 0);

    SceneObject& backdrop = node(canvas, "Background", engine::Canvas::kReferenceSize * 0.5f,
                                 engine::Canvas::kReferenceSize);
    auto& raw = backdrop.add<engine::RawImage>();
    // The picture covers the entire canvas, so it is kept out of pointer hits.
    raw.raycastTarget = false;
    auto& gradient = backdrop.add<GradientBackground>();
    gradient.image = &raw;
    gradient.bottomColor = Color::hex(0x1B1446);
    gradient.topColor = Color::hex(0x5A2A8C);

    SceneObject& managerObject = scene.create({.name = "MenuManager"});
    // Two sources share this object. This one gets no clip here, while the one below carries the
    // music and is passed on by reference, so nobody has to tell them apart by type.
    managerObject.add<engine::AudioSource>();
    auto& music = managerObject.add<engine::AudioSource>();
    music.clip = engine.audio().resources().loadClip("Music/loop");
    music.loop = true;
    music.playOnAwake = true;
    // With no stored volume the music plays at 1. The settings panel below is given this same
    // source.
    music.setVolume(engine.prefs().getFloat("music_volume", 1));
    auto& menu = managerObject.add<MenuManager>();
    menu.bgmusic = &music;
    menu.sound2 = engine.audio().resources().loadClip("Sounds/star");
    menu.buttonsound = engine.audio().resources().loadClip("Sounds/click");
    menu.hapticc = {.name = "play", .intensity = 0.6f, .duration_s = 0.08f};
    managerObject.add<HapticPreference>();

    // Needs `menu` to exist, because it stores the title's transform and the star effect in it.
    buildTitle(canvas, menu);
    label(canvas, "Tagline", "75-ball bingo against the clock", {540, 1160}, {1000, 60},
          {40, MatchLook::kCaption});

    engine::Button& play = kit::buttonFace(canvas, "PlayButton", {540, 820}, {640, 200}, kPlay);
    label(play.object(), "PLAY", {320, 104}, {640, 200}, 96);
    // The same two calls, in the same order, as LET'S PLAY makes after closing its panel; keep the
    // two handlers in step.
    play.onClick.subscribeOwned(menu, [&menu] {
        menu.playaudio();
        menu.PressPlayButton();
    });

    // Created before the row and the pop-ups because their handlers hold a reference to it.
    auto& functions = scene.create({.name = "MainFunctions"}).add<MainFunctions>();
    // Four buttons share the 1000 units in 250-unit slots, centred at 125, 375, 625 and 875. A
    // fifth would need a new pitch, 200, with the first centre at 100.
    SceneObject& row = node(canvas, "Buttons", {540, 420}, {1000, 200});
    // Built before the gear, which has to be told which object to open.
    SettingsPamel2& settings = buildMenuSettings(scene, &music);
    engine::Button& gear = buildGearButton(row, {125, 120}, 150, settings.object());
    label(row, "SETTINGS", {125, 14}, {240, 44}, {MatchLook::kSmallText, MatchLook::kCaption});
    gear.object().add<boardder>();
    // Adds only the click sound; opening the panel is already wired by `buildGearButton`.
    gear.onClick.subscribeOwned(menu, [&menu] { menu.playaudio(); });
    smallButton(row, "ShareButton", "SHARE", 375, art.star(100))
        .onClick.subscribeOwned(functions, [&functions, &menu] {
            menu.playaudio();
            functions.Share();
        });
    smallButton(row, "RateButton", "RATE", 625, art.badge(100))
        .onClick.subscribeOwned(functions, [&functions, &menu] {
            menu.playaudio();
            functions.Rate();
        });
    smallButton(row, "GalleryButton", "PICTURES", 875, art.ball(3, 100))
        .onClick.subscribeOwned(menu, [&menu] { menu.loadtreasures(); });

    // A canvas of its own at order 30, so the pop-ups draw over the menu canvas at 0 whatever
    // order objects are created in.
    SceneObject& panels = kit::overlayCanvas(scene, "PanelsCanvas", 30);
    buildPanels(panels, functions, menu);

    buildKeyboardPlay(scene);  // Tab, Enter and P over the menu and its panels

    auto& reminders = scene.create({.name = "Notification"}).add<Notification>();
    reminders.Titles = {"Your card is waiting", "Bingo time!", "A new match is ready"};
    reminders.Subtitles = {"Two minutes, one card: can you beat your best today?",
                           "The balls are rolling. Come back and claim a line.",
                           "Today's best score is still up for grabs."};
}

void registerMenuScene(engine::SceneManager& scenes) {
    // Passes the function itself, so registering builds nothing.
    scenes.add(kMenuSceneName, buildMenuScene);
}

}  // namespace game
