/*
 * Checks how the locator finds services by scene tag and how long it remembers them. Each test
 * puts tagged objects into a scene, asks the locator for an interface, and compares both the
 * result and the scene's running count of tag searches. That count is what exposes the cache: a
 * remembered service costs no search, while a failed lookup or a reloaded scene costs a new one.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/BingoBallsSource.h"
#include "core/BingoCardsCollection.h"
#include "core/CoreGameObjectsLocator.h"
#include "support/EngineFixture.h"
#include "support/MatchScene.h"

namespace game {
namespace {

// Stands in for every tagged service but the ball caller.
class FakeService : public engine::Component,
                    public IBingoCardsFactory,
                    public ICardsLayoutManager,
                    public IDialogManager,
                    public IGeneratedNumbersManager {
  public:
    void CreateAndLayout(BingoCardsLayout) override {}
    void LayoutOneCard(engine::SceneObject&) override {}
    void LayoutTwoCards(engine::SceneObject&, engine::SceneObject&) override {}
    void LayoutThreeCards(engine::SceneObject&, engine::SceneObject&,
                          engine::SceneObject&) override {}
    void LayoutFourCards(engine::SceneObject&, engine::SceneObject&, engine::SceneObject&,
                         engine::SceneObject&) override {}
    void ShowSelectCardsCountDialog(CountOfCardsSelectedCallback) override {}
    bool CheckIfNumberWasGenerated(std::int32_t) const override { return false; }
    std::int32_t LastGeneratedNumber() const override { return 0; }
};

class CoreGameObjectsLocatorTest : public EngineTest {
  protected:
    CoreGameObjectsLocator& locator = CoreGameObjectsLocator::Default();

    // The tag is what the locator looks up; using it as the object's name too is just a
    // convenience.
    FakeService& addService(const char* tag) {
        return scene().create({.name = tag, .tag = tag}).add<FakeService>();
    }
};

TEST_F(CoreGameObjectsLocatorTest, OneSearchPerSceneAndAFreshOneAfterTheSceneIsReloaded) {
    // The builder runs on each load, so the second load below yields a new ball source under the
    // same tag.
    engine.scenes().add("Match", [](engine::Scene& s) { matchscene::addBallsSource(s); });
    engine.scenes().load("Match");
    // Taken after loading, so the later checks count just the locator's own searches.
    const int searches = scene().tagSearches();

    const engine::Ref<IBingoBallsSource> first = locator.BingoBallsSource(scene());
    const engine::Ref<IBingoBallsSource> again = locator.BingoBallsSource(scene());
    ASSERT_TRUE(first);
    EXPECT_EQ(first, again);
    // Two requests, one search: the second was answered from the cache.
    EXPECT_EQ(scene().tagSearches(), searches + 1);

    engine.scenes().load("Match");
    // The reference turns empty when the reload destroys its object, which is how a stale entry
    // can be told from a live one.
    EXPECT_FALSE(first);
    const engine::Ref<IBingoBallsSource> fresh = locator.BingoBallsSource(scene());
    EXPECT_EQ(scene().tagSearches(), searches + 2);
    EXPECT_EQ(fresh.get(),
              static_cast<IBingoBallsSource*>(scene().findObjectOfType<BingoBallsSource>()));
}

TEST_F(CoreGameObjectsLocatorTest, EachServiceIsFoundUnderTheTagTheSceneCarries) {
    FakeService& layout = addService("CardsLayoutManager");
    FakeService& factory = addService("BingoCardsFactory");
    FakeService& dialog = addService("DialogManager");
    FakeService& board = addService("GeneratedNumbersManager");

    // FakeService has several interface bases, each at its own address, so the cast picks the base
    // pointer the locator should return.
    EXPECT_EQ(locator.CardsLayoutManager(scene()).get(),
              static_cast<ICardsLayoutManager*>(&layout));
    EXPECT_EQ(locator.CardsFactory(scene()).get(), static_cast<IBingoCardsFactory*>(&factory));
    EXPECT_EQ(locator.DialogManager(scene()).get(), static_cast<IDialogManager*>(&dialog));
    EXPECT_EQ(locator.GeneratedNumbersManager(scene()).get(),
              static_cast<IGeneratedNumbersManager*>(&board));
    EXPECT_EQ(&locator.CardsCollection(),
              static_cast<IBingoCardsCollection*>(&BingoCardsCollection::Default()));
}

TEST_F(CoreGameObjectsLocatorTest, NothingFoundIsNotCachedSoTheNextRequestSearchesAgain) {
    const struct {
        const char* name;
        bool taggedObjectWithoutService;
    } rows[] = {{"no object carries the tag", false}, {"tagged object lacks the service", true}};
    // Both rows share one scene, so the row without a tagged object has to come first.
    for (const auto& row : rows) {
        if (row.taggedObjectWithoutService) scene().create({.tag = "DialogManager"});
        const int searches = scene().tagSearches();
        EXPECT_FALSE(locator.DialogManager(scene())) << row.name;
        EXPECT_FALSE(locator.DialogManager(scene())) << row.name;
        // Two failed requests add two searches; a cached failure would have added one.
        EXPECT_EQ(scene().tagSearches(), searches + 2) << row.name;
    }
}

}  // namespace
}  // namespace game
