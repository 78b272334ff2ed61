// One drawn frame of a screen like a match's: a backdrop, a top bar, a tube of balls, the board of
// 75 called numbers, a 5 × 5 card and a bottom bar; about 150 images and 100 labels, of which the
// clock, the score and a meter change every frame. Needs a display (run it under xvfb-run).
// Reports time per frame and, per frame, heap allocations, textures made (none: text goes into
// the atlas) and texts drawn into pictures (one per changed label, none for unchanged ones).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Art.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Label;
using engine::SceneObject;
using engine::Vec2;

struct Counts {
    int images = 0, labels = 0;
};

SceneObject& node(SceneObject& parent, Vec2 centre, Vec2 size) {
    SceneObject& o = parent.scene().create({.name = "Node", .parent = &parent});
    o.add<engine::RectTransform>().place({0, 0}, centre, size);
    return o;
}

Image& image(SceneObject& parent, Vec2 centre, Vec2 size, engine::SpriteRef sprite, Counts& n,
             Color color = {}) {
    Image& i = node(parent, centre, size).add<Image>();
    i.sprite = std::move(sprite);
    i.color = color;
    ++n.images;
    return i;
}

Label& label(SceneObject& parent, std::string text, Vec2 centre, Vec2 size, float fontSize,
             Counts& n, Color color = {}) {
    Label& l = node(parent, centre, size).add<Label>();
    l.setText(std::move(text));
    l.fontSize = fontSize;
    l.color = color;
    l.bold = true;
    ++n.labels;
    return l;
}

// Changes a few things every frame, as a running match does.
class Churn : public engine::Component {
  public:
    Label* clock = nullptr;
    Label* score = nullptr;
    Label* meterText = nullptr;
    Image* meter = nullptr;
    long frame = 0;
    static constexpr int kChangingLabels = 3;

  protected:
    void onUpdate() override {
        ++frame;
        clock->setText(std::to_string(frame));
        score->setText(std::to_string(1000 + frame * 10));
        meterText->setText(std::to_string(frame % 1000) + "%");
        meter->setFillAmount(static_cast<float>(frame % 100) / 100.0f);
    }
};

Counts buildMatchLikeScene(engine::Scene& scene) {
    game::Art& art = game::Art::shared();
    Counts n;
    SceneObject& canvas = scene.create({.name = "Canvas"});
    canvas.add<engine::Canvas>();
    auto& backdrop = node(canvas, {540, 960}, {1080, 1920}).add<engine::RawImage>();
    backdrop.texture = art.background(game::Backdrop::TealNavy);
    auto& churn = canvas.add<Churn>();

    SceneObject& top =
        image(canvas, {540, 1835}, {1048, 160}, art.panel(1048, 160, 40), n).object();
    image(top, {90, 80}, {110, 110}, art.badge(110), n);
    label(top, "SCORE", {250, 110}, {200, 40}, 28, n);
    churn.score = &label(top, "1000", {250, 60}, {240, 70}, 56, n);
    churn.clock = &label(top, "0", {540, 70}, {300, 84}, 72, n);
    image(top, {964, 80}, {116, 116}, art.button(116, 116), n);
    label(top, "II", {964, 84}, {116, 116}, 48, n);

    SceneObject& tube = image(canvas, {540, 1645}, {1024, 190}, art.pill(1024, 190), n).object();
    image(tube, {115, 95}, {190, 190}, art.ring(190, 14), n).filled = true;
    for (int i = 0; i < 6; ++i) {
        SceneObject& ball =
            image(tube, {115 + 150.0f * i, 95}, {150, 150}, art.ball(i % 5, 150), n).object();
        image(ball, {75, 75}, {90, 90}, art.ballFace(90), n);
        label(ball, std::string(1, game::Art::letterChar(i % 5)), {75, 100}, {90, 30}, 22, n);
        label(ball, std::to_string(7 + 11 * i), {75, 66}, {90, 50}, 40, n);
    }

    SceneObject& board = image(canvas, {540, 1350}, {1048, 380}, art.panel(1048, 380), n).object();
    for (int row = 0; row < 5; ++row) {
        const float y = 330 - row * 68.0f;
        image(board, {50, y}, {60, 60}, art.ball(row, 60), n);
        for (int col = 0; col < 15; ++col) {
            const int number = row * 15 + col + 1;
            const Vec2 at{110 + col * 62.0f, y};
            // Every number on its disc; the called ones in red.
            image(board, at, {56, 56}, art.daub(56), n,
                  number % 4 == 0 ? Color::hex(0xD7263D) : Color{1, 1, 1, 0.08f});
            label(board, std::to_string(number), at, {60, 60}, 30, n);
        }
    }

    SceneObject& card = image(canvas, {540, 700}, {900, 940}, art.panel(900, 940), n).object();
    for (int c = 0; c < 5; ++c) {
        label(card, std::string(1, game::Art::letterChar(c)), {90 + c * 180.0f, 880}, {160, 80}, 64,
              n);
    }
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            const Vec2 at{90 + col * 180.0f, 750 - row * 170.0f};
            image(card, at, {160, 160}, art.cell(160), n);
            if ((row + col) % 3 == 0) {
                image(card, at, {140, 140}, art.daub(140), n);
                image(card, at, {90, 90}, art.star(90), n);
            } else {
                label(card, std::to_string(row * 15 + col + 1), at, {160, 160}, 64, n);
            }
        }
    }

    SceneObject& bottom = image(canvas, {540, 110}, {1048, 200}, art.panel(1048, 200), n).object();
    image(bottom, {250, 100}, {420, 44}, art.pill(420, 44), n);
    churn.meter = &image(bottom, {250, 100}, {410, 34}, art.pill(410, 34), n);
    churn.meter->filled = true;
    churn.meterText = &label(bottom, "0%", {250, 150}, {200, 40}, 30, n);
    image(bottom, {800, 100}, {380, 170}, art.button(380, 170), n);
    label(bottom, "BINGO!", {800, 108}, {380, 170}, 72, n);
    return n;
}

void BM_MatchScreenFrame(benchmark::State& state) {
    std::unique_ptr<engine::SdlApp> app;
    try {
        app = std::make_unique<engine::SdlApp>(engine::WindowConfig{.width = 540, .height = 960});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    engine::Engine engine;
    const Counts counts = buildMatchLikeScene(engine.scene());
    const bool present = state.range(0) != 0;
    // Uploads, fonts and starts happen here, not in the timing; and long enough for the text
    // cache to reach its steady state, where old clock texts leave as new ones come.
    for (int i = 0; i < 200; ++i) {
        engine.frame(1.0 / 60);
        app->draw(engine);
        app->present();
    }
    const long texturesBefore = app->ui().texturesCreated();
    const long textsBefore = app->ui().text().picturesRendered();
    const long allocationsBefore = bench::allocations();
    long frames = 0;
    for (auto _ : state) {
        engine.frame(1.0 / 60);
        app->draw(engine);
        if (present) {
            app->present();
        } else {
            // The renderer's rasterizing is left out: on a machine without a graphics card it
            // is the software rasterizer's work, not ours.
            state.PauseTiming();
            app->present();
            state.ResumeTiming();
        }
        ++frames;
    }
    const double perFrame = 1.0 / static_cast<double>(frames);
    const double textures = static_cast<double>(app->ui().texturesCreated() - texturesBefore);
    const long texts = app->ui().text().picturesRendered() - textsBefore;
    state.counters["images"] = counts.images;
    state.counters["labels"] = counts.labels;
    state.counters["textures_per_frame"] = textures * perFrame;
    state.counters["texts_drawn_per_frame"] = static_cast<double>(texts) * perFrame;
    // Each changing label draws its text once a frame; anything beyond is a label redrawn for
    // nothing.
    state.counters["unchanged_label_texts_per_frame"] =
        static_cast<double>(texts - frames * Churn::kChangingLabels) * perFrame;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations() - allocationsBefore) * perFrame;
}
// 0: the engine frame and the drawing as queued for the renderer; 1: also presenting, the whole
// frame as the window shows it (under Xvfb that includes software rasterizing).
BENCHMARK(BM_MatchScreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
