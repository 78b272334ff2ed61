#pragma once
// Layout containers: arrange their active children (those with a RectTransform) in a column, a
// row or a grid, from the top-left inside the padding, in child order. They re-arrange when
// started and whenever their active children or their own size change.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Label.h"

namespace engine {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
  public:
    Padding padding;
    TextAlign childAlignment = TextAlign::TopLeft;

    // Places the children now.
    virtual void arrange() = 0;

  protected:
    void onStart() override { rearrangeIfChanged(true); }
    void onUpdate() override { rearrangeIfChanged(false); }
    // Offset of content of this size inside the padded area, by childAlignment.
    Vec2 alignmentOffset(Vec2 content, Vec2 inner) const;
    std::vector<RectTransform*>& activeChildren();

  private:
    void rearrangeIfChanged(bool force);
    std::vector<RectTransform*> children_;
    std::uint64_t countedAt_ = 0;  // the object's childrenChanges() when last counted
    size_t activeCount_ = 0;
    size_t lastCount_ = static_cast<size_t>(-1);
    Vec2 lastSize_{-1, -1};
};

enum class LayoutAxis { Horizontal, Vertical };

class LinearLayoutGroup : public LayoutGroup {
  public:
    explicit LinearLayoutGroup(LayoutAxis axis) : axis(axis) {}
    LayoutAxis axis;
    float spacing = 0;
    void arrange() override;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
  public:
    VerticalLayoutGroup() : LinearLayoutGroup(LayoutAxis::Vertical) {}
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
  public:
    HorizontalLayoutGroup() : LinearLayoutGroup(LayoutAxis::Horizontal) {}
};

// Fills rows left to right, `columns` cells to a row (0: as many as fit); every child gets the
// cell size.
class GridLayoutGroup : public LayoutGroup {
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 0;
    void arrange() override;
};

}  // namespace engine
