/*
 * Checks how an object's local placement combines with those of its parents into a world
 * placement, and what a change of parent does to it. The fixture holds one moved and scaled
 * parent; the tests hang objects under it, directly or through another object, and compare the
 * results exactly. One table of placements is run both by instantiating a template and by
 * re-parenting an existing object, so the two routes must agree.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "support/CaseName.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class TransformTest : public EngineTest {
  public:
    // Moved and scaled, so local and world placements differ under it.
    SceneObject& parent =
        scene().create({.name = "Parent", .localPosition = {10, 0, 0}, .localScale = {2, 2, 1}});
};

TEST_F(TransformTest, WorldPlacementFollowsEveryParent) {
    SceneObject& middle = scene().create(
        {.name = "Middle", .parent = &parent, .localPosition = {1, 1, 0}, .localScale = {3, 1, 1}});
    SceneObject& leaf =
        scene().create({.name = "Leaf", .parent = &middle, .localPosition = {1, 2, 0}});
    // Parent (10, 0) scale 2: middle at (12, 2) scale (6, 2); leaf at (12 + 6, 2 + 4).
    EXPECT_EQ(middle.position(), (Vec3{12, 2, 0}));
    EXPECT_EQ(leaf.position(), (Vec3{18, 6, 0}));
    EXPECT_EQ(leaf.lossyScale(), (Vec3{6, 2, 1}));
    leaf.setPosition({24, 10, 0});
    // The world offset from middle is (24 - 12, 10 - 2) = (12, 8); divided by its scale (6, 2)
    // that gives (2, 4).
    EXPECT_EQ(leaf.localPosition(), (Vec3{2, 4, 0}));
    EXPECT_EQ(leaf.position(), (Vec3{24, 10, 0}));
}

struct PlacementCase {
    const char* what;
    bool instantiated;  // through a template, else an existing object re-parented
    bool keepWorld;
    Vec3 local, world, localScale;
};

// GoogleTest prints the case by this text instead of dumping the bytes of the struct.
void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.what;
}

class ParentPlacement : public TransformTest,
                        public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ParentPlacement, KeepsTheLocalOrTheWorldPlacementAsAsked) {
    const PlacementCase& c = GetParam();
    // The object stands at (6, 8), unscaled, before it goes under the parent.
    Template tmpl = [](Scene& s) -> SceneObject& {
        return s.create({.name = "Placed", .localPosition = {6, 8, 0}});
    };
    SceneObject* placed = nullptr;
    if (c.instantiated) {
        placed = &scene().instantiate(tmpl, &parent, c.keepWorld);
    } else {
        placed = &tmpl(scene());
        placed->setParent(&parent, c.keepWorld);
    }
    EXPECT_EQ(placed->parent(), &parent);
    EXPECT_EQ(placed->localPosition(), c.local);
    EXPECT_EQ(placed->position(), c.world);
    EXPECT_EQ(placed->localScale(), c.localScale);
}

// Keeping the local placement moves the object: 10 + 2 × 6 = 22 and 2 × 8 = 16. Keeping the world
// one changes the local values instead: (6 - 10) / 2 = -2, 8 / 2 = 4, and a scale of 1 / 2 to
// cancel the parent's 2.
INSTANTIATE_TEST_SUITE_P(
    TransformTest, ParentPlacement,
    ::testing::Values(
        PlacementCase{"instantiated keeping local", true, false, {6, 8, 0}, {22, 16, 0}, {1, 1, 1}},
        PlacementCase{
            "instantiated keeping world", true, true, {-2, 4, 0}, {6, 8, 0}, {0.5f, 0.5f, 1}},
        PlacementCase{"reparented keeping local", false, false, {6, 8, 0}, {22, 16, 0}, {1, 1, 1}},
        PlacementCase{
            "reparented keeping world", false, true, {-2, 4, 0}, {6, 8, 0}, {0.5f, 0.5f, 1}}),
    [](const auto& info) { return support::caseName(info.param.what); });

TEST_F(TransformTest, ReparentingUnderItsOwnDescendantIsRefused) {
    SceneObject& child = scene().create({.name = "Child", .parent = &parent});
    SceneObject& grandchild = scene().create({.name = "Grandchild", .parent = &child});
    // Either call would close the parent chain into a loop, and a walk up to the root would never
    // end.
    parent.setParent(&grandchild);
    parent.setParent(&parent);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(grandchild.parent(), &child);
    EXPECT_EQ(grandchild.position(), (Vec3{10, 0, 0}));
}

TEST_F(TransformTest, ReparentingUnderAHiddenParentHidesAndBackShows) {
    SceneObject& hidden = scene().create({.name = "Hidden", .active = false});
    SceneObject& o = scene().create({.name = "O"});
    o.setParent(&hidden);
    // The object's own flag is left alone by the move; only the state that takes its parents into
    // account changes.
    EXPECT_TRUE(o.activeSelf());
    EXPECT_FALSE(o.activeInHierarchy());
    o.setParent(&parent);
    EXPECT_TRUE(o.activeInHierarchy());
}

}  // namespace
}  // namespace engine
