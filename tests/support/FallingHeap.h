#pragma once
// The full card's heap in a bare engine: 99 boxes of 40 units, three every 0.02 s (at 60 frames a
// second, every other frame: a wait ends at the first frame that reaches it), under gravity scale
// 50 into a 560 × 600 bin with a floor and two walls, as the card's ending drops them, in an engine
// of its own. The drop points come from the engine's generator, seeded by `dropSeed`, so two heaps
// with the same seed fall alike until their rest speeds part them.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace heap {

class FallingHeap {
  public:
    static constexpr engine::Vec2 kBinCentre{540, 640}, kBinSize{560, 600};
    static constexpr float kBall = 40;
    static constexpr int kBalls = 99;

    explicit FallingHeap(float restSpeed, std::uint64_t dropSeed = 0x5EEDC0FFEEULL)
        : restSpeed_(restSpeed),
          bin_(engine_.scene().create({.localPosition = {kBinCentre.x, kBinCentre.y, 0}})) {
        engine_.random().reseed(dropSeed);
        const float w = kBinSize.x, h = kBinSize.y;
        const struct {
            engine::Vec2 size, offset;
        } sides[] = {{{w, 0.1f}, {0, -h / 2}}, {{0.1f, h}, {-w / 2, 0}}, {{0.1f, h}, {w / 2, 0}}};
        for (const auto& side : sides) {
            auto& wall = bin_.add<engine::BoxCollider2D>();
            wall.size = side.size;
            wall.offset = side.offset;
        }
        balls_.reserve(kBalls);
    }
    FallingHeap(const FallingHeap&) = delete;
    FallingHeap& operator=(const FallingHeap&) = delete;

    // Runs frames at 60 per second, dropping three balls before every other one until all 99
    // are in.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            for (int k = 0; k < 3 && frames_ % 2 == 0 && static_cast<int>(balls_.size()) < kBalls;
                 ++k) {
                drop();
            }
            engine_.frame(1.0 / 60);
            ++frames_;
        }
    }
    void runSeconds(double seconds) { run(static_cast<int>(seconds * 60 + 0.5)); }

    engine::Engine& engine() { return engine_; }
    int frames() const { return frames_; }
    const std::vector<engine::SceneObject*>& balls() const { return balls_; }
    engine::Rigidbody2D& body(int i) const { return *balls_[i]->get<engine::Rigidbody2D>(); }
    float floorY() const { return bin_.position().y - kBinSize.y / 2; }
    // How far the top ball's centre stands above the floor.
    float height() const {
        float top = 0;
        for (const engine::SceneObject* ball : balls_)
            top = std::max(top, ball->position().y - floorY());
        return top;
    }
    // The balls' mean height above the floor: where the heap's mass sits.
    float meanHeight() const {
        float sum = 0;
        for (const engine::SceneObject* ball : balls_)
            sum += ball->position().y - floorY();
        return balls_.empty() ? 0 : sum / static_cast<float>(balls_.size());
    }
    int asleep() const {
        int n = 0;
        for (const engine::SceneObject* ball : balls_)
            n += ball->get<engine::Rigidbody2D>()->asleep() ? 1 : 0;
        return n;
    }
    std::vector<engine::Vec2> positions() const {
        std::vector<engine::Vec2> out;
        for (const engine::SceneObject* ball : balls_)
            out.push_back(ball->position().xy());
        return out;
    }

  private:
    void drop() {
        const float x = engine_.random().range(-30.0f, 30.0f);
        engine::SceneObject& ball =
            engine_.scene().create({.parent = &bin_, .localPosition = {x, 120, 0}});
        ball.add<engine::BoxCollider2D>().size = {kBall, kBall};
        auto& body = ball.add<engine::Rigidbody2D>();
        body.gravityScale = 50;
        body.mass = 100;
        body.linearDrag = 0.5f;
        body.angularDrag = 0.5f;
        body.restSpeed = restSpeed_;
        balls_.push_back(&ball);
    }

    engine::Engine engine_;
    float restSpeed_;
    engine::SceneObject& bin_;
    std::vector<engine::SceneObject*> balls_;
    int frames_ = 0;
};

}  // namespace heap
