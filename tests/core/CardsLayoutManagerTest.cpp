/*
 * Exercises the manager that arranges one to four bingo cards. The fixture builds a canvas, a card
 * panel and four containers, wires the containers into a real manager, and makes cards with
 * deliberately odd transforms. The tests call a layout method and read back parents, child order,
 * scale, offsets and active containers. A single card stays under the panel, while two or more
 * move into the container for their count.
 */
#include "core/CardsLayoutManager.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/MatchScene.h"

namespace game {
namespace {

class CardsLayoutManagerTest : public EngineTest {
  protected:
    engine::SceneObject& ui = matchscene::canvas(scene(), "Canvas");
    engine::SceneObject& panel = matchscene::rect(scene(), "cardpanel", ui, {0, -200}, {1000, 900});
    std::array<engine::RectTransform*, 4> layouts{};
    // Declared last because members are initialised in declaration order: build() reads ui and
    // fills layouts, so both must exist before it runs.
    CardsLayoutManager& manager = build();

    CardsLayoutManager& build() {
        engine::Scene::Batch batch(scene());
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            layouts[i] = matchscene::rect(scene(), "Layout" + std::to_string(i + 1), ui)
                             .get<engine::RectTransform>();
        }
        // The four pointers are set while the batch is still open, since the manager hides the
        // containers on creation and has to find them by then.
        auto& m = scene().create({.name = "CardsLayoutManager"}).add<CardsLayoutManager>();
        m._singleCardLayout = layouts[0];
        m._twoCardsLayout = layouts[1];
        m._threeCardsLayout = layouts[2];
        m._fourCardsLayout = layouts[3];
        return m;
    }

    // A card as the factory leaves it: under the card panel, stretched, scaled oddly.
    engine::SceneObject& card(const std::string& name) {
        engine::SceneObject& o = scene().create({.name = name, .parent = &panel});
        auto& rect = o.add<engine::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {300, 200};
        rect.setAnchoredPosition({12, 34});
        // Changes z alone, to a value the single-card layout must bring back to 0; x and y keep
        // what the anchored position gave.
        o.setLocalPosition({o.localPosition().x, o.localPosition().y, 7});
        o.setLocalScale({0.5f, 2, 3});
        return o;
    }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (const engine::RectTransform* layout : layouts)
            out.push_back(layout->object().activeSelf());
        return out;
    }
};

TEST_F(CardsLayoutManagerTest, CreationHidesAllFourContainers) {
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(CardsLayoutManagerTest, OneCardStaysInThePanelAndFillsItsAnchors) {
    engine::SceneObject& first = card("First");
    const engine::Vec3 before = first.localPosition();

    manager.LayoutOneCard(first);

    EXPECT_EQ(first.parent(), &panel);
    EXPECT_EQ(first.localScale(), (engine::Vec3{1, 1, 1}));
    const auto& rect = *first.get<engine::RectTransform>();
    EXPECT_EQ(rect.offsetMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rect.offsetMax(), (engine::Vec2{0, 0}));
    // Anchors at 0 and 1 with both offsets at zero make the card's rectangle equal to its
    // parent's.
    EXPECT_EQ(rect.worldRect(), panel.get<engine::RectTransform>()->worldRect());
    EXPECT_EQ(first.localPosition().z, 0.0f);
    // Had z started at 0, a layout that left it untouched would pass the check above as well.
    EXPECT_NE(before.z, 0.0f);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(CardsLayoutManagerTest, TwoCardsBecomeLastChildrenKeepingTheirLocalValues) {
    // Occupies the container first, so the test can tell appending from inserting at the front or
    // emptying the container.
    engine::SceneObject& resident = matchscene::rect(scene(), "Resident", layouts[1]->object());
    engine::SceneObject& first = card("First");
    engine::SceneObject& second = card("Second");

    manager.LayoutTwoCards(first, second);

    const auto& children = layouts[1]->object().children();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], &resident);
    EXPECT_EQ(children[1], &first);
    EXPECT_EQ(children[2], &second);
    for (engine::SceneObject* c : {&first, &second}) {
        EXPECT_EQ(c->localScale(), (engine::Vec3{1, 1, 1}));
        // These are the numbers card() set: changing the parent keeps the local values rather than
        // recomputing them to hold the world position.
        EXPECT_EQ(c->get<engine::RectTransform>()->anchoredPosition(), (engine::Vec2{12, 34}));
        EXPECT_EQ(c->get<engine::RectTransform>()->sizeDelta, (engine::Vec2{300, 200}));
    }
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(CardsLayoutManagerTest, ThreeAndFourCardsGoToTheirOwnContainers) {
    engine::SceneObject& a = card("A");
    engine::SceneObject& b = card("B");
    engine::SceneObject& c = card("C");
    manager.LayoutThreeCards(a, b, c);
    // Comparing the whole list shows that the container holds nothing else and that children
    // follow argument order.
    EXPECT_EQ(layouts[2]->object().children(), (std::vector<engine::SceneObject*>{&a, &b, &c}));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false}));

    engine::SceneObject& d = card("D");
    engine::SceneObject& e = card("E");
    engine::SceneObject& f = card("F");
    engine::SceneObject& g = card("G");
    manager.LayoutFourCards(d, e, f, g);
    EXPECT_EQ(layouts[3]->object().children(), (std::vector<engine::SceneObject*>{&d, &e, &f, &g}));
    for (engine::SceneObject* o : {&d, &e, &f, &g})
        EXPECT_EQ(o->localScale(), (engine::Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace game
