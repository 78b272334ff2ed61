// What painting the match's pictures costs, as a window with an empty art cache pays it once:
// every sprite the match scene names, painted at the scale a 540 × 960 window shows it (half
// the canvas) and at the full design size. Reports the pictures and megapixels per pass.
#include <benchmark/benchmark.h>

#include <set>
#include <vector>

#include "app/replay/HeadlessMatch.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpritePainter.h"

namespace {

std::vector<engine::SpriteRef> matchSprites() {
    engine::CaptureLog quiet;
    game::HeadlessMatch match({.seed = 1});
    std::set<engine::SpriteRef> found;
    for (engine::SceneObject* root : match.engine().scene().roots()) {
        std::vector<engine::SceneObject*> stack{root};
        while (!stack.empty()) {
            engine::SceneObject* o = stack.back();
            stack.pop_back();
            for (const auto& c : o->components())
                if (const auto* image = dynamic_cast<const engine::Image*>(c.get());
                    image && image->sprite)
                    found.insert(image->sprite);
            stack.insert(stack.end(), o->children().begin(), o->children().end());
        }
    }
    return {found.begin(), found.end()};
}

void BM_PaintMatchArt(benchmark::State& state) {
    const float scale = static_cast<float>(state.range(0)) / 100;
    const std::vector<engine::SpriteRef> sprites = matchSprites();
    double pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (const engine::SpriteRef& s : sprites) {
            const engine::SpritePixels p = engine::paintSprite(*s, scale);
            pixels += static_cast<double>(p.pixels.size());
            benchmark::DoNotOptimize(p.pixels.data());
        }
    }
    state.counters["pictures"] = static_cast<double>(sprites.size());
    state.counters["megapixels"] = pixels / 1e6;
}
BENCHMARK(BM_PaintMatchArt)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
