/*
 * Places a container's active children by writing their anchors and positions. On each update
 * rearrangeIfChanged() compares the active count and the container's size with the last ones, and
 * calls the subclass's arrange() only on a difference. Both arrange() methods measure the content
 * as one block, align it inside the padding, then set the children out from its top-left corner
 * with y counted downwards.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// Puts a child's top-left corner at `topLeft`, measured from the parent's top-left corner
// (x right, y down).
void placeTopLeft(RectTransform& child, Vec2 topLeft) {
    child.anchorMin = child.anchorMax = {0, 1};
    const Vec2 s = child.sizeDelta;
    // The anchored position is that of the pivot, with y up. A 100 by 40 child with a centred
    // pivot and its corner at (10, 20) gets (60, -40).
    child.setAnchoredPosition(
        {topLeft.x + s.x * child.pivot.x, -(topLeft.y + s.y * (1 - child.pivot.y))});
}

}  // namespace

// Content larger than the inner area gives a negative offset, so when centred it spills evenly
// over both sides: 300 in 200 starts at -50.
Vec2 LayoutGroup::alignmentOffset(Vec2 content, Vec2 inner) const {
    const Vec2 f = alignFactors(childAlignment);
    return {(inner.x - content.x) * f.x, (inner.y - content.y) * f.y};
}

// The list is one reused member: the next call overwrites what an earlier one returned.
std::vector<RectTransform*>& LayoutGroup::activeChildren() {
    children_.clear();
    for (SceneObject* c : object().children()) {
        if (!c->activeSelf()) continue;
        if (auto* r = c->get<RectTransform>()) children_.push_back(r);
    }
    return children_;
}

void LayoutGroup::rearrangeIfChanged(bool force) {
    // Counted again only when the children changed: a frame that changed none asks one number.
    const std::uint64_t changes = object().childrenChanges();
    if (force || changes != countedAt_) {
        countedAt_ = changes;
        activeCount_ = 0;
        for (SceneObject* c : object().children())
            activeCount_ += c->activeSelf() ? 1 : 0;
    }
    const size_t count = activeCount_;
    const RectTransform* own = object().get<RectTransform>();
    const Vec2 size = own ? own->size() : Vec2{};
    // Child sizes are not compared, so after resizing a child call arrange() directly.
    if (!force && count == lastCount_ && size == lastSize_) return;
    lastCount_ = count;
    lastSize_ = size;
    arrange();
}

void LinearLayoutGroup::arrange() {
    const RectTransform* own = object().get<RectTransform>();
    if (own == nullptr) return;
    auto& kids = activeChildren();
    const Vec2 size = own->size();
    const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    const bool vertical = axis == LayoutAxis::Vertical;
    Vec2 content{};
    for (size_t i = 0; i < kids.size(); ++i) {
        const Vec2 s = kids[i]->sizeDelta;
        // The gap goes before each child but the first: three children 50 high with spacing 10
        // make 170.
        const float gap = i > 0 ? spacing : 0;
        if (vertical) {
            content = {std::max(content.x, s.x), content.y + s.y + gap};
        } else {
            content = {content.x + s.x + gap, std::max(content.y, s.y)};
        }
    }
    const Vec2 start = Vec2{padding.left, padding.top} + alignmentOffset(content, inner);
    float cursor = 0;
    for (RectTransform* kid : kids) {
        const Vec2 s = kid->sizeDelta;
        Vec2 at = start;
        const Vec2 f = alignFactors(childAlignment);
        if (vertical) {
            // A child narrower than the widest is aligned within the block's width: 60 in 100,
            // centred, moves right by 20.
            at = {start.x + (content.x - s.x) * f.x, start.y + cursor};
            cursor += s.y + spacing;
        } else {
            at = {start.x + cursor, start.y + (content.y - s.y) * f.y};
            cursor += s.x + spacing;
        }
        placeTopLeft(*kid, at);
    }
}

void GridLayoutGroup::arrange() {
    const RectTransform* own = object().get<RectTransform>();
    if (own == nullptr) return;
    auto& kids = activeChildren();
    const Vec2 size = own->size();
    const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    int cols = columns;
    if (cols <= 0) {
        // n cells take n - 1 gaps, so one more gap is added to the width before dividing: 320 wide
        // with cells of 100 and gaps of 10 gives 330 / 110 = 3. At least 1, as cols is a divisor
        // below.
        cols = std::max(1, static_cast<int>((inner.x + spacing.x) / (cellSize.x + spacing.x)));
    }
    const int count = static_cast<int>(kids.size());
    // Rounds up, so a partly filled row counts: 7 children in 3 columns take 3 rows.
    const int rows = (count + cols - 1) / cols;
    // A single short row is measured by its own children, so it is aligned without the empty
    // cells.
    const int usedCols = std::min(cols, std::max(count, 1));
    const Vec2 content{usedCols * cellSize.x + (usedCols - 1) * spacing.x,
                       rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
    const Vec2 start = Vec2{padding.left, padding.top} + alignmentOffset(content, inner);
    for (int i = 0; i < count; ++i) {
        RectTransform& kid = *kids[static_cast<size_t>(i)];
        kid.sizeDelta = cellSize;
        const int col = i % cols, row = i / cols;
        placeTopLeft(kid, {start.x + col * (cellSize.x + spacing.x),
                           start.y + row * (cellSize.y + spacing.y)});
    }
}

}  // namespace engine
