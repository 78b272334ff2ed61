#pragma once
// RectTransform: a UI rectangle placed against its parent's rectangle. Anchors (0..1 of the
// parent's size) give the reference area, the pivot (0..1 of its own size) the point the object's
// position names, the anchored position the pivot's offset from the anchor reference, and the
// size delta the size beyond the anchors' span. The anchored position is kept, so a child stays
// anchored when its parent is resized. Canvas units, y up.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the bottom-left corner
    bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Component, public LocalPlacement {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition() const { return anchored_; }
    void setAnchoredPosition(Vec2 p) { anchored_ = p; }
    // Corner offsets from the anchors (lower-left and upper-right), as an editor shows them.
    Vec2 offsetMin() const { return anchored_ - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchored_ + sizeDelta * (Vec2{1, 1} - pivot); }
    void setOffsets(Vec2 min, Vec2 max);
    // Anchors spanning the whole parent, with these insets (left, bottom, right, top).
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Fixed-size rectangle anchored at one point of the parent.
    void place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint = {0.5f, 0.5f});

    Vec2 size() const;       // in its own units, before scale
    Rect localRect() const;  // relative to its pivot
    Rect worldRect() const;  // canvas units, scale applied
    Vec2 worldCenter() const { return worldRect().center(); }
    bool containsWorld(Vec2 p) const { return worldRect().contains(p); }

    Vec3 placedLocalPosition() const override;
    void placeLocalPosition(Vec3 p) override;

  protected:
    void onAttached() override;
    void onDestroy() override;

  private:
    Vec2 anchorReference() const;  // in the parent's local units, relative to its pivot
    const RectTransform* parentRect() const;

    Vec2 anchored_{};
    float z_ = 0;
};

}  // namespace engine
