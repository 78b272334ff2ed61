/*
 * Checks where the layout manager puts one to four cards, what it resets on them and which
 * container it shows. The fixture builds a canvas with a card panel and four containers, wires the
 * containers into the manager and hands out cards with deliberately uneven transforms, so that a
 * reset value can be told from an untouched one. A layout test makes its cards, calls a layout
 * method and reads back parents, transforms and active flags.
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

namespace quill {
namespace {

class CardsLayoutManagerTest : public EngineTest {
  protected:
    // Members are initialised in declaration order: build() uses ui and writes layouts, so both
    // must stay above manager.
    qm::SceneObject& ui = matchscene::canvas(scene(), "Canvas");
    qm::SceneObject& panel = matchscene::rect(scene(), "cardpanel", ui, {0, -200}, {1000, 900});
    std::array<qm::RectTransform*, 4> layouts{};
    CardsLayoutManager& manager = build();

    CardsLayoutManager& build() {
        // The four fields are filled after add(), within the same batch, because the manager hides
        // these containers as part of its creation.
        qm::Scene::Batch batch(scene());
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            layouts[i] = matchscene::rect(scene(), "Layout" + std::to_string(i + 1), ui)
                             .get<qm::RectTransform>();
        }
        auto& m = scene().create({.name = "CardsLayoutManager"}).add<CardsLayoutManager>();
        m._singleCardLayout = layouts[0];
        m._twoCardsLayout = layouts[1];
        m._threeCardsLayout = layouts[2];
        m._fourCardsLayout = layouts[3];
        return m;
    }

    // A card as the factory leaves it: under the card panel, stretched, scaled oddly.
    qm::SceneObject& card(const std::string& name) {
        qm::SceneObject& o = scene().create({.name = name, .parent = &panel});
        auto& rect = o.add<qm::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {300, 200};
        rect.setAnchoredPosition({12, 34});
        // Depth is set apart from the 2D anchored position; 7 lets the one-card test see it return
        // to 0.
        o.setLocalPosition({o.localPosition().x, o.localPosition().y, 7});
        o.setLocalScale({0.5f, 2, 3});
        return o;
    }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (const qm::RectTransform* layout : layouts)
            out.push_back(layout->object().activeSelf());
        return out;
    }
};

TEST_F(CardsLayoutManagerTest, CreationHidesAllFourContainers) {
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(CardsLayoutManagerTest, OneCardStaysInThePanelAndFillsItsAnchors) {
    qm::SceneObject& first = card("First");
    const qm::Vec3 before = first.localPosition();

    manager.LayoutOneCard(first);

    EXPECT_EQ(first.parent(), &panel);
    EXPECT_EQ(first.localScale(), (qm::Vec3{1, 1, 1}));
    const auto& rect = *first.get<qm::RectTransform>();
    // With anchors at 0,0 and 1,1, zero offsets make the card's rectangle equal to the panel's,
    // which is then confirmed in world space.
    EXPECT_EQ(rect.offsetMin(), (qm::Vec2{0, 0}));
    EXPECT_EQ(rect.offsetMax(), (qm::Vec2{0, 0}));
    EXPECT_EQ(rect.worldRect(), panel.get<qm::RectTransform>()->worldRect());
    EXPECT_EQ(first.localPosition().z, 0.0f);
    // Shows that the depth really changed, so the zero above is not just the starting value.
    EXPECT_NE(before.z, 0.0f);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(CardsLayoutManagerTest, TwoCardsBecomeLastChildrenKeepingTheirLocalValues) {
    // An existing child proves that cards are appended after it rather than put first.
    qm::SceneObject& resident = matchscene::rect(scene(), "Resident", layouts[1]->object());
    qm::SceneObject& first = card("First");
    qm::SceneObject& second = card("Second");

    manager.LayoutTwoCards(first, second);

    const auto& children = layouts[1]->object().children();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], &resident);
    EXPECT_EQ(children[1], &first);
    EXPECT_EQ(children[2], &second);
    for (qm::SceneObject* c : {&first, &second}) {
        EXPECT_EQ(c->localScale(), (qm::Vec3{1, 1, 1}));
        // The card keeps its local 12,34 and 300 by 200 under the new parent; a move that
        // preserved world placement could alter them.
        EXPECT_EQ(c->get<qm::RectTransform>()->anchoredPosition(), (qm::Vec2{12, 34}));
        EXPECT_EQ(c->get<qm::RectTransform>()->sizeDelta, (qm::Vec2{300, 200}));
    }
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(CardsLayoutManagerTest, ThreeAndFourCardsGoToTheirOwnContainers) {
    qm::SceneObject& a = card("A");
    qm::SceneObject& b = card("B");
    qm::SceneObject& c = card("C");
    manager.LayoutThreeCards(a, b, c);
    // Child order follows argument order, which the vector comparison checks together with the
    // count.
    EXPECT_EQ(layouts[2]->object().children(), (std::vector<qm::SceneObject*>{&a, &b, &c}));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false}));

    qm::SceneObject& d = card("D");
    qm::SceneObject& e = card("E");
    qm::SceneObject& f = card("F");
    qm::SceneObject& g = card("G");
    manager.LayoutFourCards(d, e, f, g);
    EXPECT_EQ(layouts[3]->object().children(), (std::vector<qm::SceneObject*>{&d, &e, &f, &g}));
    for (qm::SceneObject* o : {&d, &e, &f, &g})
        EXPECT_EQ(o->localScale(), (qm::Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace quill
