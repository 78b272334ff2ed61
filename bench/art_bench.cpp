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

std::vector<qm::SpriteRef> matchSprites() {
    qm::CaptureLog quiet;
    quill::HeadlessMatch match({.seed = 1});
    std::set<qm::SpriteRef> found;
    for (qm::SceneObject* root : match.engine().scene().roots()) {
        std::vector<qm::SceneObject*> stack{root};
        while (!stack.empty()) {
            qm::SceneObject* o = stack.back();
            stack.pop_back();
            for (const auto& c : o->components())
                if (const auto* image = dynamic_cast<const qm::Image*>(c.get());
                    image && image->sprite)
                    found.insert(image->sprite);
            stack.insert(stack.end(), o->children().begin(), o->children().end());
        }
    }
    return {found.begin(), found.end()};
}

void BM_PaintMatchArt(benchmark::State& state) {
    const float scale = static_cast<float>(state.range(0)) / 100;
    const std::vector<qm::SpriteRef> sprites = matchSprites();
    double pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (const qm::SpriteRef& s : sprites) {
            const qm::SpritePixels p = qm::paintSprite(*s, scale);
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
