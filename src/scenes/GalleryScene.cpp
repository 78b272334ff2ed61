#include "scenes/GalleryScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "scenes/Art.h"

namespace quill {
namespace {

using qm::Color;
using qm::Image;
using qm::Label;
using qm::SceneObject;
using qm::TextAlign;
using qm::Vec2;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk = Color::hex(0x1B1E2B);
constexpr Color kMuted = Color::hex(0xB8C2F0);
constexpr Color kGold = Color::hex(0xFFC233);
constexpr Color kGreen = Color::hex(0x2DBE6C);
constexpr Color kDaub = Color::hex(0xD6336C);
constexpr Color kSlate = Color::hex(0x7F89A8);

// Objects are placed by their centre, in canvas units from the parent's bottom-left corner.
SceneObject& node(SceneObject& parent, std::string name, Vec2 centre, Vec2 size) {
    SceneObject& o = parent.scene().create({.name = std::move(name), .parent = &parent});
    o.add<qm::RectTransform>().place({0, 0}, centre, size);
    return o;
}

Image& image(SceneObject& parent, std::string name, Vec2 centre, Vec2 size, qm::SpriteRef sprite,
             Color color = kWhite) {
    Image& img = node(parent, std::move(name), centre, size).add<Image>();
    img.sprite = std::move(sprite);
    img.color = color;
    img.raycastTarget = false;
    return img;
}

struct Text {
    float fontSize = 40;
    Color color = kWhite;
    bool bold = false;
    TextAlign align = TextAlign::Center;
};

Label& label(SceneObject& parent, std::string text, Vec2 centre, Vec2 size, Text look) {
    Label& l = node(parent, "Label", centre, size).add<Label>();
    l.setText(std::move(text));
    l.fontSize = look.fontSize;
    l.color = look.color;
    l.bold = look.bold;
    l.align = look.align;
    return l;
}

// A label over a soft dark copy of itself, for text straight on the backdrop.
Label& shadowedLabel(SceneObject& parent, const std::string& text, Vec2 centre, Vec2 size, Text look) {
    Text shadow = look;
    shadow.color = Color{0, 0, 0, 0.35f};
    label(parent, text, centre + Vec2{0, -look.fontSize * 0.07f}, size, shadow);
    return label(parent, text, centre, size, look);
}

// Fills its parent's rectangle.
Label& stretchedLabel(SceneObject& parent, std::string text, Text look, Vec2 nudge = {}) {
    Label& l = label(parent, std::move(text), {}, {}, look);
    l.rect().stretch(nudge.x, nudge.y, -nudge.x, -nudge.y);
    return l;
}

qm::Button& button(SceneObject& parent, std::string text, Vec2 centre, Vec2 size, Color color,
                   float fontSize, bool interactable = true) {
    Image& face = image(parent, text + "Button", centre, size,
                        Art::shared().button(static_cast<int>(size.x), static_cast<int>(size.y)), color);
    face.raycastTarget = true;
    auto& b = face.object().add<qm::Button>();
    b.interactable = interactable;
    // The face sits above its lip, so the text is nudged up to the face's middle.
    Label& l = stretchedLabel(face.object(), std::move(text), {fontSize, kWhite, true},
                              {0, size.y * 0.05f});
    if (!interactable) l.color = kWhite.withAlpha(0.55f);
    return b;
}

// A ball with its letter and number on the white face.
SceneObject& ball(SceneObject& parent, int column, int number, Vec2 centre, float diameter) {
    Art& art = Art::shared();
    Image& body = image(parent, "Ball", centre, {diameter, diameter}, art.ball(column, static_cast<int>(diameter)));
    const float face = diameter * 0.6f;
    Image& disc = image(body.object(), "Face", {diameter / 2, diameter / 2 - diameter * 0.015f},
                        {face, face}, art.ballFace(static_cast<int>(face)));
    label(disc.object(), std::string(1, Art::letterChar(column)), {face / 2, face * 0.78f},
          {face, face * 0.3f}, {face * 0.22f, column == 2 ? kInk : Art::letterColor(column), true});
    label(disc.object(), std::to_string(number), {face / 2, face * 0.4f}, {face, face * 0.5f},
          {face * 0.42f, kInk, true});
    return body.object();
}

// Counts the match clock down and drains the countdown ring, so the screen is never still.
class GalleryTicker : public qm::Component {
public:
    Label* clock = nullptr;
    Image* ring = nullptr;
    float remaining_s = 102;
    float ringPeriod_s = 6;

protected:
    void onUpdate() override {
        const float dt = engine().clock().deltaTime();
        remaining_s = std::max(0.0f, remaining_s - dt);
        elapsed_s_ += dt;
        const int whole = static_cast<int>(std::ceil(remaining_s));
        if (clock != nullptr && whole != shown_) {
            shown_ = whole;
            char text[16];
            std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
            clock->setText(text);
        }
        if (ring != nullptr) ring->setFillAmount(1 - std::fmod(elapsed_s_, ringPeriod_s) / ringPeriod_s);
    }

private:
    float elapsed_s_ = 0;
    int shown_ = -1;
};

void buildTopBar(SceneObject& canvas, qm::Component& ticker) {
    Art& art = Art::shared();
    Image& bar = image(canvas, "TopBar", {540, 1828}, {1048, 168}, art.panel(1048, 168, 40));
    SceneObject& b = bar.object();
    image(b, "Badge", {92, 88}, {112, 112}, art.badge(112));
    label(b, "SCORE", {250, 114}, {200, 40}, {28, kMuted, true, TextAlign::Left});
    label(b, "1,250", {250, 66}, {260, 70}, {58, kWhite, true, TextAlign::Left});
    label(b, "TIME LEFT", {540, 122}, {240, 36}, {26, kMuted, true});
    auto& ticking = static_cast<GalleryTicker&>(ticker);
    ticking.clock = &label(b, "01:42", {540, 70}, {300, 84}, {72, kGold, true});
    qm::Button& gear = button(b, "", {964, 90}, {116, 116}, Color::hex(0x5B6BD6), 40);
    label(gear.object(), "\u2699", {58, 62}, {116, 100}, {60, kWhite});
}

void buildTitle(SceneObject& canvas) {
    shadowedLabel(canvas, "QUILLMERE", {540, 1672}, {1000, 130}, {108, kWhite, true});
    shadowedLabel(canvas, "75-BALL  BINGO  BLITZ", {540, 1596}, {1000, 50}, {34, kGold, true});
}

void buildTube(SceneObject& canvas, qm::Component& ticker) {
    Art& art = Art::shared();
    Image& tube = image(canvas, "Tube", {540, 1452}, {1024, 196}, art.pill(1024, 196),
                        Color{0.02f, 0.03f, 0.1f, 0.4f});
    SceneObject& t = tube.object();
    // Newest at the mouth, inside its draining ring.
    Image& ring = image(t, "Countdown", {118, 98}, {196, 196}, art.ring(196, 14), kGold);
    ring.filled = true;
    ring.fillMethod = qm::FillMethod::Radial360;
    static_cast<GalleryTicker&>(ticker).ring = &ring;
    ball(t, 0, 7, {118, 98}, 164);
    const std::array<std::pair<int, int>, 5> older = {{{4, 68}, {2, 33}, {3, 51}, {1, 22}, {0, 3}}};
    for (size_t i = 0; i < older.size(); ++i) {
        SceneObject& o = ball(t, older[i].first, older[i].second, {290 + 146.0f * i, 98}, 136);
        // Older balls fade a little down the tube.
        o.get<Image>()->color.a = 1 - 0.1f * static_cast<float>(i);
    }
}

// A card cell that daubs (and undaubs) when pressed.
class GalleryCell : public qm::Component {
public:
    SceneObject* daub = nullptr;
    Label* number = nullptr;

    void toggle() {
        const bool daubed = !daub->activeSelf();
        daub->setActive(daubed);
        number->object().setActive(!daubed);
    }
};

void buildCard(SceneObject& canvas) {
    Art& art = Art::shared();
    constexpr float kCell = 124, kGap = 12, kGrid = 5 * kCell + 4 * kGap;
    Image& panel = image(canvas, "Card", {540, 930}, {790, 850}, art.panel(790, 850));
    SceneObject& p = panel.object();
    for (int c = 0; c < 5; ++c) {
        SceneObject& letter = image(p, "Letter", {395 - 2 * (kCell + kGap) + c * (kCell + kGap), 764},
                                    {92, 92}, art.ball(c, 92))
                                  .object();
        stretchedLabel(letter, std::string(1, Art::letterChar(c)), {46, Art::letterTextColor(c), true},
                       {0, 2});
    }
    SceneObject& grid = node(p, "Grid", {395, 384}, {kGrid, kGrid});
    auto& layout = grid.add<qm::GridLayoutGroup>();
    layout.cellSize = {kCell, kCell};
    layout.spacing = {kGap, kGap};
    layout.columns = 5;

    constexpr int kNumbers[5][5] = {{7, 3, 12, 9, 1},
                                    {22, 17, 28, 19, 30},
                                    {33, 40, 0, 44, 37},
                                    {51, 47, 59, 55, 48},
                                    {68, 70, 62, 75, 66}};
    constexpr int kCalled[] = {7, 68, 33, 51, 22, 3, 0};
    const int cellSize = static_cast<int>(kCell);
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            const int n = kNumbers[col][row];
            Image& cell = image(grid, "Cell", {}, {kCell, kCell}, art.cell(cellSize));
            cell.raycastTarget = true;
            SceneObject& o = cell.object();
            Label& number = stretchedLabel(o, std::to_string(n), {56, kInk, true}, {0, 4});
            Image& daub = image(o, "Daub", {kCell / 2, kCell / 2 + 3}, {kCell * 0.86f, kCell * 0.86f},
                                art.daub(cellSize), kDaub);
            image(daub.object(), "Star", {kCell * 0.43f, kCell * 0.43f}, {kCell * 0.62f, kCell * 0.62f},
                  art.star(static_cast<int>(kCell * 0.62f)));
            const bool called = std::find(std::begin(kCalled), std::end(kCalled), n) != std::end(kCalled);
            daub.object().setActive(called);
            number.object().setActive(!called);
            auto& toggle = o.add<GalleryCell>();
            toggle.daub = &daub.object();
            toggle.number = &number;
            auto& press = o.add<qm::Button>();
            press.onClick.subscribeOwned(toggle, [&toggle] { toggle.toggle(); });
        }
    }
}

void buildMeter(SceneObject& canvas) {
    Art& art = Art::shared();
    label(canvas, "POWER", {150, 440}, {180, 50}, {32, kWhite, true, TextAlign::Left});
    image(canvas, "MeterTrack", {560, 440}, {600, 44}, art.pill(600, 44), Color{0, 0, 0, 0.4f});
    Image& fill = image(canvas, "MeterFill", {560, 440}, {588, 32}, art.pill(588, 32), kGold);
    fill.filled = true;
    fill.setFillAmount(0.65f);
    label(canvas, "65%", {930, 440}, {140, 50}, {34, kGold, true, TextAlign::Right});
}

void buildSlider(SceneObject& canvas) {
    Art& art = Art::shared();
    label(canvas, "MUSIC", {150, 340}, {180, 50}, {32, kWhite, true, TextAlign::Left});
    Image& track = image(canvas, "MusicSlider", {560, 340}, {600, 22}, art.pill(600, 22),
                         Color{0, 0, 0, 0.4f});
    track.raycastTarget = true;
    SceneObject& s = track.object();
    Image& fill = image(s, "Fill", {300, 11}, {600, 22}, art.pill(600, 22), kGreen);
    fill.filled = true;
    Image& handle = image(s, "Handle", {}, {76, 76}, art.knob(76));
    handle.rect().anchorMin = handle.rect().anchorMax = {0, 0.5f};
    auto& slider = s.add<qm::Slider>();
    slider.fill = &fill;
    slider.handle = &handle.object();
    Label& value = label(canvas, "80%", {930, 340}, {140, 50}, {34, kWhite, true, TextAlign::Right});
    slider.valueChanged.subscribeOwned(value, [&value](float v) {
        value.setText(std::to_string(static_cast<int>(std::lround(v * 100))) + "%");
    });
    slider.setValueWithoutNotify(0.8f);
}

void buildButtons(SceneObject& canvas, qm::RawImage& backdrop) {
    qm::Button& play = button(canvas, "PLAY", {162, 150}, {244, 150}, kGreen, 50);
    play.onClick.subscribeOwned(play, [&backdrop, which = 0]() mutable {
        which = (which + 1) % 4;
        backdrop.texture = Art::shared().background(static_cast<Backdrop>(which));
    });
    button(canvas, "BINGO!", {540, 160}, {420, 184}, kGold, 76);
    button(canvas, "LOCKED", {918, 150}, {244, 150}, kSlate, 44, false);
}

}  // namespace

void buildGalleryScene(qm::Scene& scene) {
    SceneObject& canvas = scene.create({.name = "Canvas"});
    canvas.add<qm::Canvas>();
    auto& backdrop = node(canvas, "Backdrop", {540, 960}, {1080, 1920}).add<qm::RawImage>();
    backdrop.texture = Art::shared().background(Backdrop::IndigoViolet);
    backdrop.raycastTarget = false;
    auto& ticker = canvas.add<GalleryTicker>();
    buildTopBar(canvas, ticker);
    buildTitle(canvas);
    buildTube(canvas, ticker);
    buildCard(canvas);
    buildMeter(canvas);
    buildSlider(canvas);
    buildButtons(canvas, backdrop);
}

}  // namespace quill
