/*
 * Checks how named scenes are loaded and how objects are looked up inside a scene. One fixture
 * registers three scenes whose builders each make a root object with a probe that writes to a
 * shared journal, so a test can count what was created, started and destroyed. The load tests ask
 * for a scene, run frames with step(), then compare the current name, the objects found, and the
 * journal or the log. The lookup fixture loads no named scene: it makes objects that share a name
 * and a tag but differ in whether they are shown, and checks which of them is returned.
 */
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace engine {
namespace {

class SceneManagerTest : public EngineTest {
  public:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    // The order of registration gives the build index: menu is 0, match 1 and results 2, and the
    // loads by index rely on it.
    SceneManagerTest() {
        for (const char* name : {"menu", "match", "results"}) {
            engine.scenes().add(name, [this, name](Scene& s) {
                s.create({.name = std::string(name) + "Root"}).add<Probe>(journal, name);
            });
        }
    }
};

TEST_F(SceneManagerTest, LoadingByNameOrBuildIndexReplacesTheScene) {
    struct Load {
        std::string name;  // empty: by index
        int index;
        std::string expected;
    };
    // The list ends back at menu, yet each destroy count checked is still 1: menu is checked after
    // the second load, match after the third and results after the fourth.
    const std::vector<Load> loads = {
        {"menu", -1, "menu"}, {"", 1, "match"}, {"results", -1, "results"}, {"", 0, "menu"}};
    std::string previous;
    for (const Load& l : loads) {
        if (l.name.empty()) {
            engine.scenes().load(l.index);
        } else {
            engine.scenes().load(l.name);
        }
        step();
        EXPECT_EQ(engine.scenes().currentName(), l.expected);
        EXPECT_NE(scene().find(l.expected + "Root"), nullptr);
        EXPECT_EQ(scene().objectCount(), 1u) << "the old scene was left behind";
        if (!previous.empty()) {
            EXPECT_EQ(journal->count(previous + ".destroy"), 1) << previous;
        }
        previous = l.expected;
    }
    EXPECT_EQ(engine.scenes().currentIndex(), 0);
    EXPECT_EQ(engine.scenes().loadCount(), 4);
}

TEST_F(SceneManagerTest, ObjectKeptAcrossLoadsSurvivesWithItsChildrenAndDoesNotRestart) {
    engine.scenes().load("menu");
    SceneObject& kept = scene().create({.name = "Kept"});
    SceneObject& child = scene().create({.name = "KeptChild", .parent = &kept});
    kept.add<Probe>(journal, "kept");
    child.add<Probe>(journal, "child");
    scene().dontDestroyOnLoad(child);  // keeps its whole tree
    // The probes get their start here, before any other scene comes, so a restart after a load
    // would make the count 2.
    step();
    engine.scenes().load("match");
    // Two loads in a row show that one call to dontDestroyOnLoad outlasts more than the next load.
    engine.scenes().load("results");
    step();
    EXPECT_EQ(scene().find("Kept"), &kept);
    EXPECT_EQ(scene().find("KeptChild"), &child);
    EXPECT_EQ(scene().find("menuRoot"), nullptr);
    for (const char* name : {"kept", "child"}) {
        const std::string n = name;
        EXPECT_EQ(journal->count(n + ".create"), 1) << name;
        EXPECT_EQ(journal->count(n + ".start"), 1) << name;
        EXPECT_EQ(journal->count(n + ".destroy"), 0) << name;
    }
}

TEST_F(SceneManagerTest, LoadAskedForDuringAFrameHappensAtItsEnd) {
    engine.scenes().load("menu");
    // No step is needed first: a load asked for outside a frame has built its scene by the time
    // the call returns.
    Probe& asker = *scene().find("menuRoot")->get<Probe>();
    std::string sceneDuringFrame;
    asker.doesOnUpdate = [&](Probe&) {
        engine.scenes().load("match");
        // Reads the name after the load was asked for but within the same frame. An empty string
        // at the check would mean that the callback never ran.
        asker.invoke(0, [&] { sceneDuringFrame = engine.scenes().currentName(); });
    };
    step();
    EXPECT_EQ(sceneDuringFrame, "menu");
    EXPECT_EQ(engine.scenes().currentName(), "match");
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorAndKeepsTheCurrentOne) {
    engine.scenes().load("menu");
    engine.scenes().load("credits");
    // Past the end: the three scenes have indices 0 to 2.
    engine.scenes().load(7);
    step();
    EXPECT_EQ(engine.scenes().currentName(), "menu");
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "credits"));
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "7"));
    EXPECT_NE(scene().find("menuRoot"), nullptr);
}

TEST_F(SceneManagerTest, FailingLoadedHandlerIsLoggedAndTheGameGoesOn) {
    int fine = 0;
    engine.scenes().loaded.subscribe(
        this, [](const std::string&) { throw std::runtime_error("handler broke"); });
    engine.scenes().load("menu");
    Probe& asker = *scene().find("menuRoot")->get<Probe>();
    asker.doesOnUpdate = [&](Probe&) { engine.scenes().load("match"); };
    EXPECT_NO_THROW(step());
    scene().find("matchRoot")->get<Probe>()->doesOnUpdate = [&](Probe&) { ++fine; };
    step(2);
    EXPECT_EQ(engine.scenes().currentName(), "match");
    // The handler throws once for each load, first for menu outside a frame and then for match
    // inside one.
    EXPECT_EQ(log.count(LogLevel::Error, "handler broke"), 2);
    EXPECT_EQ(fine, 2);
}

// Two types without behaviour: Marker goes on objects, while OtherMarker is never added, so a
// search for it has to come back null.
class Marker : public Component {};
class OtherMarker : public Component {};

// Members are initialised in the order they are declared, so moving one changes the creation order
// the tests rely on. hiddenParent must stay above underHidden, which takes its address.
class SceneFind : public EngineTest {
  public:
    // Creation order: a hidden match, an active child of a hidden parent, then two active ones.
    SceneObject& hidden = scene().create({.name = "Target", .tag = "T", .active = false});
    SceneObject& hiddenParent = scene().create({.name = "Parent", .active = false});
    SceneObject& underHidden =
        scene().create({.name = "Target", .tag = "T", .parent = &hiddenParent});
    SceneObject& first = scene().create({.name = "Target", .tag = "T"});
    SceneObject& second = scene().create({.name = "Target", .tag = "T"});

    SceneFind() {
        for (SceneObject* o : {&hidden, &underHidden, &first, &second})
            o->add<Marker>();
    }
};

TEST_F(SceneFind, FindsTheFirstActiveObjectInCreationOrder) {
    EXPECT_EQ(scene().find("Target"), &first);
    EXPECT_EQ(scene().findWithTag("T"), &first);
    ASSERT_NE(scene().findObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(&scene().findObjectOfType<Marker>()->object(), &first);
    EXPECT_EQ(scene().find("Nobody"), nullptr);
    EXPECT_EQ(scene().findWithTag("Nobody"), nullptr);
    EXPECT_EQ(scene().findObjectOfType<OtherMarker>(), nullptr);
}

TEST_F(SceneFind, FollowsShowingHidingAndDestroying) {
    first.setActive(false);
    EXPECT_EQ(scene().find("Target"), &second);
    // Showing the parent is enough to make underHidden active, and being older than second it now
    // wins.
    hiddenParent.setActive(true);
    EXPECT_EQ(scene().findWithTag("T"), &underHidden);
    EXPECT_EQ(&scene().findObjectOfType<Marker>()->object(), &underHidden);
    scene().destroy(underHidden);
    step();
    EXPECT_EQ(scene().find("Target"), &second);
    second.setActive(false);
    EXPECT_EQ(scene().findWithTag("T"), nullptr);
    EXPECT_EQ(scene().findObjectOfType<Marker>(), nullptr);
}

}  // namespace
}  // namespace engine
