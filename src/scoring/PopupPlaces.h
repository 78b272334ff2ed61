#pragma once
// PopupPlaces: where a score pop-up shows, so that each one is read whole. A rise is moved (up
// a pop-up's height at a time, then sideways) off the rises still showing and kept inside the
// canvas and under the header; pop-ups landing together take stacked places under the score.
// Only the look: what a pop-up scores, and when, never depends on where it shows.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

namespace game {

class PopupPlaces {
  public:
    static constexpr float kGap = 8;  // canvas units between two pop-ups

    // The rectangle a pop-up may use (world units): the canvas less its header, the floor the
    // card keeps free of pop-ups.
    struct Bounds {
        engine::Rect area;
        float floor = 0;  // the lowest edge a rise may reach
    };

    // Where a pop-up whose rise ends at `riseEnd` (world rectangle) should end it instead, as
    // an offset: the nearest place clear of `showing` inside the bounds, or the one inside the
    // bounds nearest its own when none is clear.
    static engine::Vec2 clearRise(const engine::Rect& riseEnd, const Bounds& bounds,
                                  const std::vector<engine::Rect>& showing);

    // The offset inside the bounds nearest to none.
    static engine::Vec2 inside(const engine::Rect& r, const Bounds& bounds);

    // The smallest landing place none of `taken` holds: 0 is the score's own, each next one a
    // pop-up's height (and a gap) below.
    static int freeLanding(const std::vector<int>& taken);
};

}  // namespace game
