/*
 * Checks the creation of bingo cards for a chosen layout and the container they end up in. The
 * fixture replaces the card prefab with one that numbers each copy and notes how many random
 * values were used before it was built, so the names give the creation order and the notes the
 * order of the draws. Tests create cards through create() and then look at the containers'
 * children, at which layout is shown and at the count of used values.
 */
#include "core/BingoCardsFactory.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "card/BingoCardView.h"
#include "core/CardsLayoutManager.h"
#include "core/CoreGameObjectsLocator.h"
#include "platform/ui/RectTransform.h"
#include "support/CardScene.h"

namespace game {
namespace {

class BingoCardsFactoryTest : public cardscene::CardSceneTest {
  protected:
    CardsArea area = BuildCardsArea(scene(), ui);
    // The stream count each card's template saw when it was being built, in build order.
    std::vector<std::size_t> drawsWhenBuilt;

    BingoCardsFactoryTest() {
        // Each copy is named after its place in the creation order.
        area.factory._bingoCardPrefab = [this](engine::Scene& s) -> engine::SceneObject& {
            // Read before the template builds the card, so it holds what the earlier cards used: 0
            // for the first, 25 for the second.
            drawsWhenBuilt.push_back(platform.valuesUsed());
            engine::SceneObject& card = BingoCardTemplate()(s);
            // The push above has already raised the size, so the first copy is Card1.
            card.setName("Card" + std::to_string(drawsWhenBuilt.size()));
            return card;
        };
        // Enough for the largest layout, four cards of 25 values each.
        platform.setStream(std::vector<float>(4 * 25, 0.5f));
    }

    void create(BingoCardsLayout layout) {
        // Finds the factory through the locator instead of using area.factory, so the lookup is
        // exercised by each test that creates cards.
        CoreGameObjectsLocator::Default().CardsFactory(scene())->CreateAndLayout(layout);
    }
    // Gives one flag per container in the order of area.layouts, where index n belongs to the
    // layout for n + 1 cards.
    std::vector<bool> shownLayouts() const {
        std::vector<bool> shown;
        for (const engine::RectTransform* layout : area.layouts)
            shown.push_back(layout->object().activeSelf());
        return shown;
    }
    std::vector<std::string> childNames(const engine::SceneObject& parent) const {
        std::vector<std::string> names;
        for (const engine::SceneObject* child : parent.children())
            names.push_back(child->name());
        return names;
    }
};

TEST_F(BingoCardsFactoryTest, SingleCardCreatesOneCardFillingTheCardPanel) {
    create(BingoCardsLayout::SingleCard);

    EXPECT_EQ(childNames(area.cardpanel), std::vector<std::string>{"Card1"});
    const engine::SceneObject& card = *area.cardpanel.child(0);
    // World rectangles take the parents' placement into account, so equal ones mean that the card
    // covers the panel exactly.
    EXPECT_EQ(card.get<engine::RectTransform>()->worldRect(),
              area.cardpanel.get<engine::RectTransform>()->worldRect());
    EXPECT_EQ(card.localScale(), (engine::Vec3{1, 1, 1}));
    // The rectangle says nothing about depth, so z is checked on its own.
    EXPECT_EQ(card.localPosition().z, 0.0f);
    // The card itself sits in the card panel, yet the first layout is still the one shown.
    EXPECT_EQ(shownLayouts(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(platform.valuesUsed(), 25u);
}

TEST_F(BingoCardsFactoryTest, FourCardsEndInTheFourCardContainerInCreationOrder) {
    create(BingoCardsLayout::FourCards);

    engine::SceneObject& four = area.layouts[3]->object();
    EXPECT_EQ(childNames(four), (std::vector<std::string>{"Card1", "Card2", "Card3", "Card4"}));
    for (const engine::SceneObject* card : four.children()) {
        EXPECT_EQ(card->localScale(), (engine::Vec3{1, 1, 1})) << card->name();
        EXPECT_NE(card->get<BingoCardView>(), nullptr);
    }
    // No card may stay behind in the panel that a single card would use.
    EXPECT_TRUE(area.cardpanel.children().empty());
    EXPECT_EQ(shownLayouts(), (std::vector<bool>{false, false, false, true}));
}

struct LayoutCase {
    const char* name;
    BingoCardsLayout layout;
    // Number of cards expected; it also picks the container, at index cards - 1.
    int cards;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class MultiCardLayoutTest : public BingoCardsFactoryTest,
                            public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MultiCardLayoutTest, EachCardMakesAllItsDrawsBeforeTheNextExists) {
    const LayoutCase& c = GetParam();
    create(c.layout);

    // Three cards must see 0, 25 and 50 used values. If all copies were built first and filled
    // afterwards, the list would be 0, 0, 0.
    std::vector<std::size_t> expected;
    for (int i = 0; i < c.cards; ++i)
        expected.push_back(25u * static_cast<std::size_t>(i));
    EXPECT_EQ(drawsWhenBuilt, expected);
    EXPECT_EQ(platform.valuesUsed(), 25u * static_cast<std::size_t>(c.cards));

    engine::SceneObject& container = area.layouts[static_cast<std::size_t>(c.cards - 1)]->object();
    EXPECT_TRUE(container.activeSelf());
    EXPECT_EQ(container.children().size(), static_cast<std::size_t>(c.cards));

    // The collection lists the cards in creation order: disabling them all reaches each one.
    CoreGameObjectsLocator::Default().CardsCollection().DisableAllCards();
    // A card the collection had missed would still have an interactable button.
    for (const engine::SceneObject* card : container.children()) {
        EXPECT_FALSE(card->get<BingoCardView>()->_bingoButton->interactable) << card->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, MultiCardLayoutTest,
                         ::testing::Values(LayoutCase{"Two", BingoCardsLayout::TwoCards, 2},
                                           LayoutCase{"Three", BingoCardsLayout::ThreeCards, 3},
                                           LayoutCase{"Four", BingoCardsLayout::FourCards, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BingoCardsFactoryTest, UnknownLayoutCreatesNothingAndShowsNoContainer) {
    // The scene already holds the card area, so the count is compared with this starting value and
    // not with zero.
    const std::size_t objects = scene().objectCount();

    // The casts produce values that name no layout, one above the known ones and one below.
    create(static_cast<BingoCardsLayout>(4));
    create(static_cast<BingoCardsLayout>(-1));

    EXPECT_EQ(scene().objectCount(), objects);
    EXPECT_TRUE(drawsWhenBuilt.empty());
    EXPECT_EQ(platform.valuesUsed(), 0u);
    EXPECT_EQ(shownLayouts(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(BingoCardsFactoryTest, CardsAreReachableThroughTheLocatorsTags) {
    // Tests just that each lookup finds something; what the objects do is covered by the tests
    // above.
    EXPECT_TRUE(CoreGameObjectsLocator::Default().CardsFactory(scene()));
    EXPECT_TRUE(CoreGameObjectsLocator::Default().CardsLayoutManager(scene()));
}

}  // namespace
}  // namespace game
