/*
 * Builds the power-ups' buttons, countdown panels, bonus picture and tutorial in code, and
 * connects them to the `powerups` component. `buildPowerupPieces` creates the objects and returns
 * handles to them; `wirePowerups` runs after it, storing those handles in the component and
 * subscribing its methods to the clicks. One kind index ties the pieces together: it picks the
 * name and colours, the icon, the slot in the button array and the click action, so those orders
 * must agree. `OfferedBallTemplate` stands apart and returns a function that builds a fresh ball
 * each time it is called.
 */
#include "scenes/PowerupTemplates.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "card/KeyboardPlay.h"
#include "card/bingoballscript.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Art.h"
#include "scenes/BuilderNames.h"
#include "scenes/CardTemplates.h"
#include "scenes/MatchArt.h"
#include "scenes/SceneKit.h"
#include "scoring/powerups.h"

namespace game {
namespace {

using namespace builder;

// The panels sit over the called-numbers board.
constexpr Vec2 kOverBoard{540, 1336};
// Child positions inside a panel count from its bottom-left corner, so changing this size means
// moving them too: the dial at x 850, 180 wide, ends at 940 of these 980.
constexpr Vec2 kPanelSize{980, 330};
// One tutorial step's box: badge, picture and texts.
constexpr Vec2 kTutorialStep{880, 290};

// A button that has just appeared pops in, then breathes gently (under twice a second) until it
// is taken; on real time, so it stays lively while the game is paused.
class ReadyPulse : public engine::Component {
  public:
    static constexpr double kPop_s = 0.35;
    static constexpr double kBreath_hz = 1.4;

  protected:
    // Taking the start time on enable, not on construction, makes the pop replay whenever the
    // button is shown again.
    void onEnable() override { since_ = engine().clock().unscaledTime(); }
    void onUpdate() override {
        const double t = engine().clock().unscaledTime() - since_;
        float scale = 1;
        if (engine().tweens().motionReduced()) {
            // Still: the button's own look says it is ready.
        } else if (t < kPop_s) {
            // OutBack from 0.3: a quick overshoot says "new".
            const double x = t / kPop_s - 1, c = 1.70158;
            // At t = 0, x is -1 and the scale is 0.3; at t = 0.35, x is 0 and the scale is exactly
            // 1. In between it peaks near 1.07, at about 0.2 s.
            scale = static_cast<float>(0.3 + 0.7 * (1 + (c + 1) * x * x * x + c * x * x));
        } else {
            // The sine counts from the end of the pop, so it starts at 0 and the scale carries on
            // from 1 without a jump, then swings between 0.94 and 1.06.
            scale = 1 + 0.06f * static_cast<float>(
                                    std::sin(2 * std::numbers::pi * kBreath_hz * (t - kPop_s)));
        }
        // Written on every update and in every branch, so switching to reduced motion halfway
        // through a pop puts the button back to full size. A scale set elsewhere on this object
        // would be overwritten.
        object().setLocalScale({scale, scale, 1});
    }

  private:
    double since_ = 0;
};

// The labels under a picture fade with the picture's own alpha, which is what the power-ups fade.
class AlphaFollow : public engine::Component {
  public:
    // Not owned, and read without a null check: set it before the first update.
    Image* picture = nullptr;
    // Each label is paired with its alpha at full picture opacity. With a picture at 0.5 and a
    // label at 0.8, the label is drawn at 0.4.
    std::vector<std::pair<Label*, float>> labels;

  protected:
    // The alpha is recomputed from the stored factor, not from the label's last value, so repeated
    // updates don't compound the fade. Colour changes made elsewhere survive, alpha changes don't.
    void onUpdate() override {
        for (auto& [l, alpha] : labels)
            l->color.a = picture->color.a * alpha;
    }
};

// `color` tints the title of a countdown panel, `face` the button itself.
struct PowerupKind {
    const char* name;
    Color color;
    Color face;  // the button's, a shade deeper so its white name reads at 4.5:1 on the shading
};
// Indexed directly by the kind constants of `powerups`, so a row's position is its meaning. A new
// kind also needs a branch in `kindIcon`, a larger button array and wider kind loops and bounds.
constexpr PowerupKind kPowerupKinds[3] = {
    {"FREE DAUB", Color::hex(0xD6336C), Color::hex(0xC2255C)},
    {"BONUS DAUB", Color::hex(0x009E73), Color::hex(0x007A5E)},
    {"+15 SEC", Color::hex(0x0072B2), Color::hex(0x0067A3)}};

// The kind's picture, built from the game's shared pieces: a daubed cell, a ball with a question
// mark, a clock ring with +15.
void kindIcon(SceneObject& parent, int kind, Vec2 centre, float size) {
    // Everything scales from `size`, in the parent's bottom-left units. Art is requested at the
    // same number of pixels as canvas units, with fractions cut off.
    Art& art = Art::shared();
    const int px = static_cast<int>(size);
    if (kind == powerups::kFreeDaub) {
        image(parent, "Cell", centre, {size, size}, art.cell(px), CardLook::kMarkedButton);
        image(parent, "Star", centre, {size * 0.7f, size * 0.7f}, art.star(px));
    } else if (kind == powerups::kBonusDaub) {
        image(parent, "Ball", centre, {size, size}, art.ball(3, px));
        image(parent, "Face", centre, {size * 0.56f, size * 0.56f}, art.ballFace(px));
        label(parent, "Mark", "?", centre + Vec2{0, 2}, {size, size}, {size * 0.42f, kInk});
    } else {
        // The face is smaller than the ring so that its edge stays under the ring's band: at size
        // 88 it is about 76 across.
        image(parent, "Face", centre, {size * 0.86f, size * 0.86f}, art.ballFace(px),
              Color::hex(0xDCE9F7));
        image(parent, "Ring", centre, {size, size}, art.ring(px, 12), Art::letterColor(0));
        // At the sizes the game draws it (88 and over) its words stay 12 px tall.
        label(parent, "Plus", "+15", centre + Vec2{0, 2}, {size, size * 0.5f},
              {size * 0.39f, kInk, engine::TextAlign::Center, false});
    }
}

// A key cap with the key that takes or picks what it sits on; KeyboardPlay numbers the balls'
// and fades them all once a number key has been used.
void keyHint(SceneObject& holder, Vec2 centre, float size, const std::string& key) {
    SceneObject& hint = node(holder, KeyboardPlay::kKeyHint, centre, {size, size});
    // The cap sits on top of something tappable, and `label` leaves the text's raycast setting
    // alone; the group lets taps through for both parts and gives them one shared alpha.
    hint.add<engine::CanvasGroup>().blocksRaycasts = false;
    const int px = static_cast<int>(size);
    image(hint, "Cap", {size / 2, size / 2}, {size, size}, Art::shared().panel(px, px, px / 4),
          Color::hex(0xF2F4FF));
    label(hint, "Key", key, {size / 2, size / 2 + 2}, {size, size}, {size * 0.62f, kInk});
}

// Builds one button, inactive until it is offered. In its 184 by 204 face the icon fills the upper
// part, from about y 103 to 191, and the name the lower, from 20 to 104.
SceneObject& buildButton(SceneObject& bar, int kind, Vec2 centre) {
    const Vec2 size = PowerupLook::kButtonSize;
    Image& face = image(bar, std::string("PowerupButton") + std::to_string(kind), centre, size,
                        Art::shared().button(static_cast<int>(size.x), static_cast<int>(size.y)),
                        kPowerupKinds[kind].face, false);
    // `image` switches taps off, so without this line the button would never be hit.
    face.raycastTarget = true;
    SceneObject& b = face.object();
    auto& button = b.add<engine::Button>();
    button.targetGraphic = &face;
    button.colors.pressed = Color{0.8f, 0.8f, 0.8f, 1};
    kindIcon(b, kind, {size.x / 2, size.y * 0.72f}, 88);
    // Up to two lines, 12 px tall in a 540 px window.
    label(b, "Name", kPowerupKinds[kind].name, {size.x / 2, 62}, {size.x - 12, 84},
          {MatchLook::kSmallText, MatchLook::kText})
        .wrap = true;
    // The three buttons share one place and are meant to show one at a time, so they carry the
    // same key. At this centre the 58-unit cap lies just inside the top-left corner.
    keyHint(b, {30, size.y - 30}, 58, "1");
    b.add<ReadyPulse>();
    return b;
}

struct CountdownPanel {
    engine::CanvasGroup& group;
    Label& countdown;
};

// The panel is created both inactive and at alpha 0, so showing it takes two steps: activate the
// object and raise the group's alpha. The returned references point at components the scene holds.
CountdownPanel buildCountdownPanel(SceneObject& effects, std::string name, int kind,
                                   std::string title, std::string hint) {
    Art& art = Art::shared();
    Image& panel =
        image(effects, std::move(name), kOverBoard, kPanelSize,
              art.panel(static_cast<int>(kPanelSize.x), static_cast<int>(kPanelSize.y), 56),
              MatchLook::kText, false);
    SceneObject& p = panel.object();
    auto& group = p.add<engine::CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;  // the card and the offered balls take the taps
    kindIcon(p, kind, {130, 165}, 150);
    // The text column runs from x 210 to 730, between the icon, which ends at 205, and the dial,
    // which starts at 760.
    label(p, "Title", std::move(title), {470, 230}, {520, 80},
          {62, kPowerupKinds[kind].color.withAlpha(1), engine::TextAlign::Left});
    // Up to two lines, 12 px tall in a 540 px window.
    label(p, "Hint", std::move(hint), {470, 140}, {520, 96},
          {MatchLook::kSmallText, MatchLook::kCaption, engine::TextAlign::Left})
        .wrap = true;
    label(p, "Seconds", "SECONDS", {850, 78}, {200, 44},
          {MatchLook::kSmallText, MatchLook::kCaption});
    image(p, "Dial", {850, 190}, {180, 180}, art.ring(180, 14), MatchLook::kGold);
    // "10" is starting text; the label is returned so that the running countdown can replace it.
    Label& countdown = label(p, "Countdown", "10", {850, 190}, {180, 140}, {96, MatchLook::kText});
    return {group, countdown};
}

Image& buildTimeBonus(SceneObject& effects) {
    Image& picture =
        image(effects, "TimeBonus", {540, 1350}, {760, 190}, Art::shared().panel(760, 190, 60));
    kindIcon(picture.object(), powerups::kTimeBonus, {110, 95}, 140);
    Label& text = label(picture.object(), "Text", "+15 SECONDS", {460, 98}, {500, 110},
                        {62, MatchLook::kPlus});
    // The text is a separate label with its own colour, so fading the picture alone would leave it
    // opaque. The factor 1 keeps it at exactly the picture's alpha.
    auto& follow = picture.object().add<AlphaFollow>();
    follow.picture = &picture;
    follow.labels.emplace_back(&text, 1.0f);
    return picture;
}

// One step of the tutorial: a numbered badge, its picture on the left, a title and a caption
// of one or two short lines, every text at the match's smallest size or larger.
SceneObject& tutorialStep(SceneObject& panel, int number, float y, std::string title,
                          std::string caption) {
    // `y` is the centre of the step's box in the panel. The callers space steps 310 apart, which
    // leaves 20 units between boxes 290 tall.
    SceneObject& step =
        node(panel, "Step" + std::to_string(number), {470, y}, {880, kTutorialStep.y});
    image(step, "Badge", {40, 240}, {64, 64}, Art::shared().ball(4, 64));
    label(step, "Number", std::to_string(number), {40, 242}, {64, 64}, {36, MatchLook::kText});
    // Title and caption span x 300 to 870, so whatever the caller adds to the returned step has to
    // stay left of 300.
    label(step, "Title", std::move(title), {585, 200}, {570, 60},
          {42, MatchLook::kText, engine::TextAlign::Left});
    label(step, "Line", std::move(caption), {585, 100}, {570, 100},
          {MatchLook::kSmallText, MatchLook::kCaption, engine::TextAlign::TopLeft});
    return step;
}

// A card cell in one of its looks, with its number.
void tutorialCell(SceneObject& step, const std::string& name, Vec2 centre, float size,
                  const std::string& number, Color face, Color text) {
    // The number is a sibling of the cell, not its child, so both use the step's coordinates and
    // moving one doesn't move the other.
    image(step, name, centre, {size, size}, Art::shared().cell(static_cast<int>(size)), face);
    label(step, name + "Number", number, centre + Vec2{0, 2}, {size, size}, {size * 0.5f, text});
}

// Returns the canvas, not the panel: it is the object created inactive, so activating it brings up
// the shade and the steps together.
SceneObject& buildTutorial(engine::Scene& scene) {
    Art& art = Art::shared();
    SceneObject& canvas = overlayCanvas(scene, "TutorialCanvas", kTutorialSortOrder, false);
    Image& shade =
        image(canvas, "Shade", engine::Canvas::kReferenceSize * 0.5f,
              engine::Canvas::kReferenceSize, nullptr, Color{0.02f, 0.02f, 0.08f, 0.72f});
    shade.raycastTarget = true;  // the frozen match under it takes no taps
    Image& panel = image(canvas, "TutorialPanel", {540, 960}, {940, 1700}, art.panel(940, 1700));
    panel.raycastTarget = true;
    SceneObject& p = panel.object();
    label(p, "HOW TO PLAY", {470, 1610}, {860, 100}, {70, MatchLook::kGold});

    // 1: a called ball and the card's cell it marks.
    SceneObject& one =
        tutorialStep(p, 1, 1390, "Tap the called numbers", "The newest ball pays\na bonus");
    image(one, "Ball", {90, 110}, {110, 110}, art.ball(0, 110));
    image(one, "Face", {90, 108}, {64, 64}, art.ballFace(64));
    label(one, "Number", "7", {90, 108}, {64, 64}, {36, kInk});
    tutorialCell(one, "Cell", {200, 110}, 80, "7", CardLook::kMarkedButton, CardLook::kMarkedText);

    // 2: a wrong mark, its cross and what it costs.
    SceneObject& two = tutorialStep(p, 2, 1080, "Only numbers called",
                                    "A number not called\ncosts 50 and the meter");
    tutorialCell(two, "Cell", {110, 110}, 90, "22", CardLook::kWrongButton, CardLook::kWrongText);
    image(two, "Cross", {150, 150}, {40, 40}, art.cross(40));
    label(two, "Minus", "-50", {110, 30}, {160, 50}, {MatchLook::kSmallText, MatchLook::kMinus});

    // 3: a marked line and the bingo button; what a claim pays or costs.
    SceneObject& three = tutorialStep(p, 3, 770, "Claim lines with BINGO!",
                                      "More time left, more points\nNo line yet: -250");
    // Centres fall at 40, 84, 128 and 172, so the 40-unit cells sit 4 apart.
    for (int i = 0; i < 4; ++i) {
        image(three, "Cell" + std::to_string(i), {40.0f + 44 * i, 150}, {40, 40}, art.cell(40),
              CardLook::kMarkedButton);
    }
    // A picture of the button: it has no `Button` component and takes no taps.
    Image& bingo =
        image(three, "Bingo", {110, 70}, {200, 80}, art.button(200, 80), MatchLook::kGold);
    label(bingo.object(), "Text", "BINGO!", {100, 44}, {200, 70}, {34, kInk});

    // 4: the meter and the three power-ups it hands out, each waiting only for the next.
    SceneObject& four = tutorialStep(p, 4, 460, "Fill the power-up meter",
                                     "Free daub, bonus daub, +15 s\nUntaken, the next replaces it");
    image(four, "Track", {150, 190}, {270, 30}, art.pill(270, 30), MatchLook::kMeterTrack);
    Image& fill = image(four, "Fill", {150, 190}, {260, 22}, MatchArt::meterFill());
    // Shows the meter at 70%, about 182 of the 260 units.
    fill.filled = true;
    fill.setFillAmount(0.7f);
    // Centres at 50, 150 and 250; the last icon ends at 298, just short of the text column.
    for (int kind = 0; kind < 3; ++kind)
        kindIcon(four, kind, {50.0f + 100 * kind, 90}, 96);

    Image& close =
        image(p, "PlayButton", {470, 170}, {520, 170}, art.button(520, 170), Art::letterColor(3));
    close.raycastTarget = true;
    // This is the sole `Button` under the canvas, and `wirePowerups` finds it by searching the
    // children. A second one could be bound to closing the tutorial in its place.
    auto& closeButton = close.object().add<engine::Button>();
    closeButton.targetGraphic = &close;
    closeButton.mainAction = true;
    label(close.object(), "Text", "LET'S PLAY", {260, 94}, {500, 120}, {60, MatchLook::kText});
    return canvas;
}

}  // namespace

const char* powerupName(int kind) {
    return kind >= 0 && kind < 3 ? kPowerupKinds[kind].name : "";
}

PowerupPieces buildPowerupPieces(engine::Scene& scene, SceneObject& bottomBar, Vec2 buttonCentre,
                                 SceneObject& effects) {
    // Declared first so that it stays open until the return, and every piece below is created
    // within it.
    engine::Scene::Batch batch(scene);
    std::array<SceneObject*, 3> buttons{};
    // All three get the same centre and would cover one another if active together.
    for (int kind = 0; kind < 3; ++kind)
        buttons[static_cast<std::size_t>(kind)] = &buildButton(bottomBar, kind, buttonCentre);
    CountdownPanel free = buildCountdownPanel(effects, "FreeDaubPanel", powerups::kFreeDaub,
                                              "FREE DAUB", "Tap any number on your card");
    CountdownPanel ball = buildCountdownPanel(effects, "BonusDaubPanel", powerups::kBonusDaub,
                                              "BONUS DAUB", "Pick a ball to mark its number");
    Image& timeBonus = buildTimeBonus(effects);
    SceneObject& tutorial = buildTutorial(scene);
    // Filled by position, so the order here must follow the fields of `PowerupPieces`; swapping
    // two of the same type would still compile.
    return {buttons, free.group, free.countdown, ball.group, ball.countdown, timeBonus, tutorial};
}

void wirePowerups(powerups& p, const PowerupPieces& pieces) {
    for (std::size_t kind = 0; kind < pieces.buttons.size(); ++kind)
        p.powerupbutton[kind] = pieces.buttons[kind];
    p.freedaubpanel = pieces.freeDaubPanel;
    p.freedaubcountdownText = pieces.freeDaubCountdown;
    p.balldaubpanel = pieces.ballDaubPanel;
    p.balldaubcountdownText = pieces.ballDaubCountdown;
    p.timebonusimage = pieces.timeBonus;
    p.tutopanel = pieces.tutorial;

    // `true` includes inactive objects in the search, which matters because the buttons and the
    // tutorial are still hidden at this point. `action` is copied into the handler because it
    // outlives this call, while `p` is held by reference. An object without a button is skipped
    // silently.
    const auto bind = [&p](SceneObject& o, void (powerups::*action)()) {
        if (auto* button = o.getInChildren<engine::Button>(true))
            button->onClick.subscribeOwned(p, [&p, action] { (p.*action)(); });
    };
    bind(*pieces.buttons[powerups::kFreeDaub], &powerups::freedaub);
    bind(*pieces.buttons[powerups::kBonusDaub], &powerups::bonusdaub);
    bind(*pieces.buttons[powerups::kTimeBonus], &powerups::timebonus);
    bind(pieces.tutorial, &powerups::closetutorial);

    // Reached through the component's own object, so `p` must already be attached to one in a
    // scene.
    engine::Resources& resources = p.object().scene().engine().audio().resources();
    p.barfull = resources.loadClip("Sounds/star");
    p.poweraudio = resources.loadClip("Sounds/bingo");
    p.powerhaptic = {.name = "power", .intensity = 0.9f, .duration_s = 0.18f};
}

// The lambda captures nothing, so the template can be kept and called at any time; a call makes
// one independent ball with its own script.
engine::Template OfferedBallTemplate() {
    return [](engine::Scene& scene) -> SceneObject& {
        Art& art = Art::shared();
        const float d = PowerupLook::kOfferedBall;
        const int px = static_cast<int>(d);
        // Created without a parent: whoever spawns the ball places it in a canvas.
        SceneObject& root =
            scene.create({.name = "OfferedBall", .tag = std::string(bingoballscript::kTag)});
        root.add<engine::RectTransform>().place({0.5f, 0.5f}, {}, {d, d});
        auto& ball = root.add<Image>();
        ball.sprite = art.ball(0, px);
        auto& button = root.add<engine::Button>();
        button.targetGraphic = &ball;
        button.colors.pressed = Color{0.85f, 0.85f, 0.85f, 1};
        SceneObject& face = scene.create({.name = "Face", .parent = &root});
        face.add<engine::RectTransform>().place({0.5f, 0.5f}, {0, -4}, {d * 0.6f, d * 0.6f});
        auto& faceImage = face.add<Image>();
        faceImage.sprite = art.ballFace(static_cast<int>(d * 0.6f));
        // The face covers the middle of the ball and would otherwise catch the taps meant for the
        // button on the root.
        faceImage.raycastTarget = false;
        // Offsets count from the face's centre, unlike the bottom-left units of the kit's
        // builders. With d = 250 the letter sits 35 above the centre and the number 15 below it.
        const auto text = [&scene, &face](std::string name, Vec2 at, Vec2 size, float fontSize) {
            SceneObject& o = scene.create({.name = std::move(name), .parent = &face});
            o.add<engine::RectTransform>().place({0.5f, 0.5f}, at, size);
            auto& l = o.add<Label>();
            l.fontSize = fontSize;
            l.bold = true;
            l.color = kInk;
            return &l;
        };
        // Back to bottom-left units: the cap is centred at (30, 220), at the ball's upper left.
        keyHint(root, {d * 0.12f, d * 0.88f}, 66, "1");
        auto& script = root.add<bingoballscript>();
        script.letterText = text("Letter", {0, d * 0.14f}, {d * 0.5f, d * 0.16f}, d * 0.13f);
        script.numberText = text("Number", {0, -d * 0.06f}, {d * 0.56f, d * 0.26f}, d * 0.22f);
        script.ballimage = ball;
        // One picture per letter, in the order of the ball art's indexes 0 to 4 and at the same
        // pixel size as the starting sprite, so swapping them keeps the ball's sharpness and size.
        script.Bimage = art.ball(0, px);
        script.Iimage = art.ball(1, px);
        script.Nimage = art.ball(2, px);
        script.Gimage = art.ball(3, px);
        script.Oimage = art.ball(4, px);
        return root;
    };
}

}  // namespace game
