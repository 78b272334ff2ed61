/*
 * Finds places for score pop-ups by plain geometry, keeping no state: clearRise starts from the
 * offset that inside gives and tries neighbouring spots in turn, while freeLanding picks a slot in
 * the stack under the score.
 */
#include "scoring/PopupPlaces.h"

#include <algorithm>
#include <array>

namespace game {
namespace {

bool meet(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

engine::Rect moved(engine::Rect r, engine::Vec2 by) {
    r.x += by.x;
    r.y += by.y;
    return r;
}

bool within(const engine::Rect& r, const PopupPlaces::Bounds& b) {
    // Absorbs the float rounding left when a rectangle is moved exactly onto an edge.
    constexpr float kSlack = 0.01f;
    return r.x >= b.area.x - kSlack && r.x + r.width <= b.area.x + b.area.width + kSlack &&
           r.y >= std::max(b.area.y, b.floor) - kSlack &&
           r.y + r.height <= b.area.y + b.area.height + kSlack;
}

}  // namespace

engine::Vec2 PopupPlaces::inside(const engine::Rect& r, const Bounds& b) {
    const float low = std::max(b.area.y, b.floor);
    // The rectangle must fit, as std::clamp needs its low limit no higher than its high one. With
    // x 950, width 200 and an area from 0 to 1080, the limit is 880 and dx is -70.
    const float dx = std::clamp(r.x, b.area.x, b.area.x + b.area.width - r.width) - r.x;
    const float dy = std::clamp(r.y, low, b.area.y + b.area.height - r.height) - r.y;
    return {dx, dy};
}

engine::Vec2 PopupPlaces::clearRise(const engine::Rect& riseEnd, const Bounds& bounds,
                                    const std::vector<engine::Rect>& showing) {
    const engine::Vec2 home = inside(riseEnd, bounds);
    const float up = riseEnd.height + kGap, side = riseEnd.width + kGap;
    // Nearest first: straight up, then beside, then beside and up.
    constexpr std::array<std::array<float, 2>, 9> kSteps = {
        {{0, 0}, {0, 1}, {0, 2}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {0, -1}, {0, 3}}};
    // The first clear step wins, so the order sets the preference. A rectangle 100 high moves up
    // by 108.
    for (const auto& [sx, sy] : kSteps) {
        const engine::Vec2 by{home.x + sx * side, home.y + sy * up};
        const engine::Rect at = moved(riseEnd, by);
        if (!within(at, bounds)) continue;
        if (std::none_of(showing.begin(), showing.end(),
                         [&](const engine::Rect& other) { return meet(at, other); }))
            return by;
    }
    return home;
}

int PopupPlaces::freeLanding(const std::vector<int>& taken) {
    int place = 0;
    // With 0, 1 and 3 taken, this stops at 2.
    while (std::find(taken.begin(), taken.end(), place) != taken.end())
        ++place;
    return place;
}

}  // namespace game
