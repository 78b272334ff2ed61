/*
 * Builds the gallery screen from one entry point: buildGalleryScene makes the canvas and backdrop,
 * puts the ticker, the backdrop cycler and the back control on the canvas, then runs the five band
 * builders from top to bottom. The builders give GalleryTicker raw pointers to the labels and
 * images they create, so the ticker has to exist first; its per-frame update then moves the clock,
 * the countdown ring and the meter. Called numbers, card numbers and score are fixed values, not
 * the state of a match. Presses run through button handlers to the cycler, the back control, the
 * cells and the bingo chime.
 */
#include "scenes/GalleryScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Art.h"
#include "scenes/BuilderNames.h"
#include "scenes/MatchArt.h"
#include "scenes/MenuScene.h"
#include "scenes/SceneKit.h"
#include "shell/BackControl.h"

namespace game {
namespace {

using namespace builder;

constexpr Color kQuietText = Color::hex(0xAEB6E8);
constexpr Color kCalledRed = Color::hex(0xD7263D);
constexpr Color kDaub = Color::hex(0xC2185B);
constexpr Color kIndigo = Color::hex(0x5060D8);

// The numbers already called, newest first: the tube shows the first six.
constexpr std::array<int, 14> kCalled = {7, 68, 33, 51, 22, 3, 12, 45, 60, 71, 18, 29, 40, 57};
// A plain search of the short list. The card writes its free centre as 0, which is not in the
// list, so the centre counts as uncalled.
bool wasCalled(int n) {
    return std::find(kCalled.begin(), kCalled.end(), n) != kCalled.end();
}
// Maps 1 to 75 onto columns 0 to 4, fifteen numbers each: 15 gives 14 / 15 = 0, 16 gives 1 and 75
// gives 4. Subtracting 1 first keeps 15, 30 and so on in their own column.
int columnOf(int n) {
    return (n - 1) / 15;
}

// A label over a soft dark copy of itself, for text straight on a bright face.
Label& shadowedLabel(SceneObject& parent, const std::string& text, Vec2 centre, Vec2 size,
                     TextLook look, float drop = 0.06f) {
    // The copy is made first so that it lies behind, and is lowered by a share of the font size:
    // 80 * 0.06 = 4.8 units for the bingo button. Only the upper label is returned, so setting its
    // text later would leave the shadow with the old words.
    TextLook shadow = look;
    shadow.color = Color{0, 0, 0, 0.3f};
    label(parent, text, centre + Vec2{0, -look.fontSize * drop}, size, shadow);
    return label(parent, text, centre, size, look);
}

std::shared_ptr<engine::AudioClip> clip(SceneObject& o, const char* path) {
    return o.engine().audio().resources().loadClip(path);
}

// A raised button face in `color` with a label; its own sound when pressed.
engine::Button& button(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size,
                       Color color, bool interactable = true) {
    Image& face =
        image(parent, name, centre, size,
              Art::shared().button(static_cast<int>(size.x), static_cast<int>(size.y)), color);
    // The face is what receives the press, so it must be a raycast target for the button to react.
    face.raycastTarget = true;
    auto& b = face.object().add<engine::Button>();
    b.interactable = interactable;
    b.colors.pressed = Color{0.8f, 0.8f, 0.8f, 1};
    b.colors.disabled = Color{0.55f, 0.58f, 0.68f, 0.75f};
    return b;
}

// The face's middle: the lip below it takes a little of the button's height.
Vec2 faceCentre(Vec2 size) {
    // For a button 112 high this gives y = 61.6, which is 5.6 above the true middle. The result is
    // in the button's own space, so it suits children of the button only.
    return {size.x / 2, size.y * 0.55f};
}

// A ball with its letter and number printed on the white face.
SceneObject& ball(SceneObject& parent, int number, Vec2 centre, float diameter) {
    Art& art = Art::shared();
    const int column = columnOf(number);
    Image& body = image(parent, "Ball", centre, {diameter, diameter},
                        art.ball(column, static_cast<int>(diameter)));
    // The sizes below follow from this face until they reach the smallest readable text. At
    // diameter 156 the face is about 90, so the letter's 0.24 share is about 22 and is raised to
    // 34, while a one-digit number gets about 45.
    const float face = diameter * 0.58f;
    Image& disc = image(body.object(), "Face", {diameter / 2, diameter / 2 + diameter * 0.01f},
                        {face, face}, art.ballFace(static_cast<int>(face)));
    // The letter sits on the white face, so column 2 is printed in ink instead of its own letter
    // colour.
    const Color letter = column == 2 ? kInk : Art::letterColor(column);
    label(disc.object(), std::string(1, Art::letterChar(column)), {face / 2, face * 0.77f},
          {face, face * 0.3f}, {std::max(face * 0.24f, MatchLook::kSmallText), letter});
    label(disc.object(), std::to_string(number), {face / 2, face * 0.4f}, {face, face * 0.5f},
          {std::max(face * (number < 10 ? 0.5f : 0.42f), MatchLook::kSmallText), kInk});
    return body.object();
}

// Counts the match clock down, drains the newest ball's ring and charges the power meter, so
// the screen is never still.
class GalleryTicker : public engine::Component {
  public:
    // The builders fill in these pointers, and the objects belong to the scene. The update checks
    // each one, so a target left null is simply not animated.
    Label* clock = nullptr;
    Image* ring = nullptr;
    Image* meter = nullptr;
    Label* meterText = nullptr;
    float remaining_s = 102;
    static constexpr float kBallInterval_s = 3;

  protected:
    // Everything is worked out from the time passed rather than from a frame count, so the speed
    // does not depend on the frame rate.
    void onUpdate() override {
        const float dt = engine().clock().deltaTime();
        remaining_s = std::max(0.0f, remaining_s - dt);
        elapsed_s_ += dt;
        // Rounding up shows a second until it is fully used: 101.4 s left still reads 01:42, and
        // 00:00 appears only when nothing is left. The clamp above keeps it there.
        const int whole = static_cast<int>(std::ceil(remaining_s));
        // The text is set only when the whole second changes, not on each frame. Starting from -1,
        // which no clamped time can give, makes the first update write it.
        if (clock != nullptr && whole != shownSeconds_) {
            shownSeconds_ = whole;
            char text[16];
            std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
            clock->setText(text);
        }
        if (ring != nullptr) {
            // The ring starts full, is half drained after 1.5 s and jumps back to full every 3 s.
            // It keeps cycling after the clock has reached zero.
            ring->setFillAmount(1 - std::fmod(elapsed_s_, kBallInterval_s) / kBallInterval_s);
        }
        // The charge rises by 2 percent a second from 65 and wraps after 17.5 s: at 10 s it is 65
        // + 20 = 85. The remainder stays below 35, so the meter peaks at 99 and never shows 100.
        const int percent = 65 + static_cast<int>(std::fmod(elapsed_s_ * 2, 35.0f));
        if (meter != nullptr) meter->setFillAmount(static_cast<float>(percent) / 100);
        if (meterText != nullptr && percent != shownPercent_) {
            shownPercent_ = percent;
            meterText->setText(std::to_string(percent) + "%");
        }
    }

  private:
    float elapsed_s_ = 0;
    int shownSeconds_ = -1;
    int shownPercent_ = -1;
};

// Switches between the backdrops, so each gradient can be seen behind the same screen.
class BackdropCycler : public engine::Component {
  public:
    engine::RawImage* backdrop = nullptr;

    // Steps through the Backdrop values 0 to 3 and back to 0. The cast relies on the enum having
    // those four values, and backdrop must be set before the first press because it is used
    // unchecked.
    void next() {
        which_ = (which_ + 1) % 4;
        backdrop->texture = Art::shared().background(static_cast<Backdrop>(which_));
    }

  private:
    int which_ = 0;
};

// y runs up from the bottom; the screen's bands, from the top: bar, tube, board, card, bottom bar.
constexpr float kTopBarY = 1836, kTubeY = 1636, kBoardY = 1345, kCardY = 690, kBottomY = 112;

void buildTopBar(SceneObject& canvas, GalleryTicker& ticker, BackdropCycler& cycler,
                 BackControl& back) {
    Art& art = Art::shared();
    Image& bar = image(canvas, "TopBar", {540, kTopBarY}, {1048, 156}, art.panel(1048, 156, 40));
    SceneObject& b = bar.object();
    // Where the match shows its badge, the way back to the menu.
    engine::Button& backButton = button(b, "BackButton", {86, 80}, {112, 112}, kIndigo);
    label(backButton.object(), "\u2190", faceCentre({112, 112}) + Vec2{0, 2}, {112, 100},
          {62, kWhite, TextAlign::Center, true});
    // The handler captures the control by reference, and the same control is passed as the
    // subscription's owner.
    backButton.onClick.subscribeOwned(back, [&back] { back.goBack(); });
    label(b, "SCORE", {262, 108}, {220, 40}, {MatchLook::kSmallText, kQuietText, TextAlign::Left});
    label(b, "1,250", {262, 62}, {240, 64}, {56, kWhite, TextAlign::Left});
    label(b, "TIME", {540, 116}, {240, 40}, {MatchLook::kSmallText, kQuietText});
    // The starting text equals the ticker's 102 seconds, so the first update does not make the
    // clock jump. The reference points at the label itself, which the ticker rewrites.
    ticker.clock = &label(b, "01:42", {540, 64}, {300, 80}, {74, kGold});
    engine::Button& gear = button(b, "SettingsButton", {966, 80}, {112, 112}, kIndigo);
    label(gear.object(), "\u2699", faceCentre({112, 112}) + Vec2{0, 2}, {112, 100},
          {62, kWhite, TextAlign::Center, false});
    gear.onClick.subscribeOwned(cycler, [&cycler] { cycler.next(); });
}

void buildTube(SceneObject& canvas, GalleryTicker& ticker) {
    Art& art = Art::shared();
    Image& tube = image(canvas, "BallsTube", {540, kTubeY}, {1048, 196}, art.pill(1048, 196),
                        Color{0.02f, 0.02f, 0.1f, 0.42f});
    SceneObject& t = tube.object();
    // The newest ball at the mouth, inside its draining countdown ring.
    image(t, "RingTrack", {110, 98}, {186, 186}, art.ring(186, 12), Color{1, 1, 1, 0.16f});
    // Same picture, place and size as the track, so the faint track shows wherever the gold has
    // drained. The ring is 186 across and the ball 156, which leaves 15 units visible all round.
    Image& ring = image(t, "Countdown", {110, 98}, {186, 186}, art.ring(186, 12), kGold);
    ring.filled = true;
    ring.fillMethod = engine::FillMethod::Radial360;
    ticker.ring = &ring;
    ball(t, kCalled[0], {110, 98}, 156);
    // Older balls step back: smaller, and fading down the tube.
    for (size_t i = 1; i < 6; ++i) {
        // Slots are centred from x = 308 for the second ball to x = 900 for the sixth, 148 apart
        // for balls 130 wide.
        SceneObject& slot =
            node(t, "Older", {160 + 148.0f * static_cast<float>(i), 98}, {130, 130});
        // The group fades the ball with its face and texts together: full strength for the second
        // ball, 0.52 for the sixth. The alpha sits on the slot, so the ball itself is built as
        // usual.
        slot.add<engine::CanvasGroup>().alpha = 1 - 0.12f * static_cast<float>(i - 1);
        ball(slot, kCalled[i], {65, 65}, 130);
    }
}

void buildBoard(SceneObject& canvas) {
    Art& art = Art::shared();
    Image& panel =
        image(canvas, "CalledNumbers", {540, kBoardY}, {1048, 372}, art.panel(1048, 372));
    SceneObject& p = panel.object();
    constexpr float kPitchX = 61, kPitchY = 66, kFirstX = 124, kTopY = 318;
    for (int row = 0; row < 5; ++row) {
        const float y = kTopY - kPitchY * static_cast<float>(row);
        Image& letter = image(p, "Letter", {52, y}, {60, 60}, art.ball(row, 60));
        label(letter.object(), std::string(1, Art::letterChar(row)), {30, 31}, {60, 60},
              {MatchLook::kSmallText, Art::letterTextColor(row)});
        for (int col = 0; col < 15; ++col) {
            // Each row is one letter's fifteen numbers: row 0 runs from 1 to 15, and row 4 ends at
            // 4 * 15 + 14 + 1 = 75.
            const int n = row * 15 + col + 1;
            const Vec2 at{kFirstX + kPitchX * static_cast<float>(col), y};
            if (wasCalled(n)) {
                // The disc is created before its number so that the number lies on top.
                image(p, "Called", at, {56, 56}, art.daub(56), kCalledRed);
                label(p, std::to_string(n), at, {60, 60}, {33, kWhite});
            } else {
                label(p, std::to_string(n), at, {60, 60}, {33, kWhite.withAlpha(0.38f)});
            }
        }
    }
}

// A card cell: tap to mark it (the daub colour, a white number) and again to clear it; the
// cells of a claimed line are daubed, showing the star instead of the number.
class GalleryCell : public engine::Component {
  public:
    Image* face = nullptr;
    Label* number = nullptr;
    SceneObject* star = nullptr;
    std::shared_ptr<engine::AudioClip> pop;
    bool marked = false;

    // Derives the cell's look from marked and the star's active flag, so call it after changing
    // either. The face, number and star must be set first. A daubed cell takes the daub colour
    // even when marked is false, and its number is hidden.
    void show() {
        const bool daubed = star->activeSelf();
        face->color = marked || daubed ? kDaub : kWhite;
        number->color = marked ? kWhite : kInk;
        number->object().setActive(!daubed);
    }
    void toggle() {
        // A daubed cell ignores presses, so the claimed row and the free centre cannot be cleared.
        if (star->activeSelf()) return;
        marked = !marked;
        show();
        // The sound plays on marking, not on clearing. The source is looked up at press time, so
        // it may be added after the cell, and a cell without one stays silent.
        if (auto* sound = object().get<engine::AudioSource>(); sound && marked)
            sound->playOneShot(pop);
    }
};

void buildCard(SceneObject& canvas) {
    Art& art = Art::shared();
    // The grid is 5 * 148 + 4 * 12 = 788 units a side.
    constexpr float kCell = 148, kGap = 12, kGrid = 5 * kCell + 4 * kGap;
    Image& panel = image(canvas, "Card", {540, kCardY}, {904, 944}, art.panel(904, 944));
    SceneObject& p = panel.object();
    for (int c = 0; c < 5; ++c) {
        // Centres the letters over the grid's columns: 452 is half the panel's width and the step
        // is 148 + 12 = 160, giving x = 132, 292, 452, 612 and 772. Change the cell or gap here
        // and the header follows.
        const float x = 452 - 2 * (kCell + kGap) + static_cast<float>(c) * (kCell + kGap);
        Image& letter = image(p, "Letter", {x, 868}, {96, 96}, art.ball(c, 96));
        label(letter.object(), std::string(1, Art::letterChar(c)), {48, 50}, {96, 96},
              {52, Art::letterTextColor(c)});
    }
    // The grid's lower edge is 22 units above the panel's, so its top is at 810, just under the
    // letters, which begin at 820.
    SceneObject& grid = node(p, "Grid", {452, 22 + kGrid / 2}, {kGrid, kGrid});
    auto& layout = grid.add<engine::GridLayoutGroup>();
    layout.cellSize = {kCell, kCell};
    layout.spacing = {kGap, kGap};
    layout.columns = 5;

    // Numbers by [row][column]; the centre is free.
    constexpr int kNumbers[5][5] = {{7, 22, 33, 51, 68},
                                    {3, 17, 40, 47, 70},
                                    {12, 28, 0, 59, 62},
                                    {9, 19, 44, 55, 75},
                                    {1, 30, 37, 48, 66}};
    const int cellSize = static_cast<int>(kCell);
    const auto pop = clip(canvas, "Sounds/pop");
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            const int n = kNumbers[row][col];
            // No position is given because the grid layout arranges the cells; creating them row
            // by row is what puts each number in its place.
            Image& face = image(grid, "Cell", {}, {kCell, kCell}, art.cell(cellSize));
            face.raycastTarget = true;
            SceneObject& o = face.object();
            Label& number =
                label(o, n == 0 ? "" : std::to_string(n), {kCell / 2, kCell / 2 + kCell * 0.03f},
                      {kCell, kCell}, {64, kInk});
            Image& star =
                image(o, "Star", {kCell / 2, kCell / 2 + kCell * 0.03f},
                      {kCell * 0.7f, kCell * 0.7f}, art.star(static_cast<int>(kCell * 0.7f)));
            // The top row is a claimed line; the centre is daubed from the start.
            star.object().setActive(row == 0 || n == 0);
            auto& cell = o.add<GalleryCell>();
            cell.face = &face;
            cell.number = &number;
            cell.star = &star.object();
            cell.pop = pop;
            // The top row's numbers have been called too, but its stars already show that, so
            // marked stays false there. Of the rest, 3, 40 and 12 start out marked.
            cell.marked = wasCalled(n) && row != 0;
            cell.show();
            o.add<engine::AudioSource>();
            auto& press = o.add<engine::Button>();
            press.colors.pressed = Color{0.85f, 0.85f, 0.85f, 1};
            press.onClick.subscribeOwned(cell, [&cell] { cell.toggle(); });
        }
    }
}

void buildBottomBar(SceneObject& canvas, GalleryTicker& ticker) {
    Art& art = Art::shared();
    Image& bar = image(canvas, "BottomBar", {540, kBottomY}, {1048, 204}, art.panel(1048, 204, 44));
    SceneObject& b = bar.object();
    label(b, "POWER", {140, 142}, {200, 40}, {MatchLook::kSmallText, kQuietText, TextAlign::Left});
    image(b, "MeterTrack", {190, 90}, {300, 40}, art.pill(300, 40), Color{0, 0, 0, 0.45f});
    Image& fill = image(b, "MeterFill", {190, 90}, {290, 30}, art.pill(290, 30), kGold);
    fill.filled = true;
    // Starts at the ticker's lowest charge, in step with the 65% label below.
    fill.setFillAmount(0.65f);
    ticker.meter = &fill;
    ticker.meterText =
        &label(b, "65%", {280, 142}, {120, 40}, {MatchLook::kSmallText, kGold, TextAlign::Right});

    // The offered power-up: a free daub, still charging, so it cannot be taken yet.
    engine::Button& offer = button(b, "PowerUp", {452, 98}, {132, 132}, kGold, false);
    image(offer.object(), "Icon", faceCentre({132, 132}), {70, 70}, art.star(70));

    engine::Button& bingo = button(b, "BingoButton", {770, 98}, {420, 172}, kGold);
    shadowedLabel(bingo.object(), "BINGO!", faceCentre({420, 172}), {420, 120}, {80, kWhite});
    // The press handler uses this source without a check, so it has to stay on the button. The
    // handler's copy of the chime pointer keeps the clip alive.
    bingo.object().add<engine::AudioSource>();
    const auto chime = clip(canvas, "Sounds/bingo");
    engine::SceneObject* bingoObject = &bingo.object();
    bingo.onClick.subscribeOwned(bingo, [bingoObject, chime] {
        bingoObject->get<engine::AudioSource>()->playOneShot(chime);
    });
}

}  // namespace

void buildGalleryScene(engine::Scene& scene) {
    SceneObject& canvas = scene.create({.name = "Canvas"});
    canvas.add<engine::Canvas>();
    auto& backdrop = node(canvas, "Backdrop", {540, 960}, {1080, 1920}).add<engine::RawImage>();
    backdrop.texture = Art::shared().background(Backdrop::IndigoViolet);
    // The backdrop covers the whole canvas, so it is kept from taking presses.
    backdrop.raycastTarget = false;
    auto& ticker = canvas.add<GalleryTicker>();
    auto& cycler = canvas.add<BackdropCycler>();
    cycler.backdrop = &backdrop;
    auto& back = canvas.add<BackControl>();
    engine::Engine* engine = &scene.engine();
    // Captures the engine rather than the scene, since loading the menu is a request to the
    // engine's scene manager.
    back.back = [engine] { engine->scenes().load(kMenuSceneName); };
    buildTopBar(canvas, ticker, cycler, back);
    buildTube(canvas, ticker);
    buildBoard(canvas);
    buildCard(canvas);
    buildBottomBar(canvas, ticker);
}

}  // namespace game
