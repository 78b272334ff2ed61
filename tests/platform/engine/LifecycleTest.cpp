/*
 * Checks the order and number of a component's hooks from creation to engine shutdown. Probes
 * write entries such as A.create or A.update to a shared journal; a test builds objects, advances
 * frames with step, and compares the entries. The tests cover plain creation, templates and scene
 * loads, hidden objects, destruction, refs to destroyed objects, and focus changes. Creation hooks
 * wait for a builder to finish, start waits for a frame, and destruction waits for the end of one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/time/Routine.h"
#include "platform/tween/TweenManager.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace engine {
namespace {

using Entries = std::vector<std::string>;

// Its members are public because the case builders further down are plain lambdas outside the
// class and call probe on the fixture.
class Lifecycle : public EngineTest {
  public:
    // A shared pointer, since this member goes before the inherited engine, whose remaining probes
    // may still have hooks to run.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    Probe& probe(SceneObject& o, const std::string& name) { return o.add<Probe>(journal, name); }
    const Entries& entries() const { return journal->entries; }
};

// Notes once a frame, at its end, whether the object still exists. The ref is taken by value, so
// the routine has its own to test after the caller moves on.
Routine recordAtEndOfFrame(Ref<SceneObject> watched, std::shared_ptr<std::vector<bool>> seen) {
    for (;;) {
        co_await WaitEndOfFrame{};
        seen->push_back(static_cast<bool>(watched));
    }
}

TEST_F(Lifecycle, StartRunsAfterCreateAndEnableAndBeforeTheFirstUpdate) {
    SceneObject& o = scene().create({.name = "A"});
    probe(o, "A");
    EXPECT_EQ(entries(), (Entries{"A.create", "A.enable"}));  // no start before a frame
    step(2);
    EXPECT_EQ(entries(), (Entries{"A.create", "A.enable", "A.start", "A.update", "A.update"}));
}

TEST_F(Lifecycle, TemplateCreationHooksWaitUntilTheBuilderHasSetItsFields) {
    // A value the builder must overwrite: if it never ran, the check for 0 would fail.
    size_t entriesWhileBuilding = 99;
    Template tmpl = [&](Scene& s) -> SceneObject& {
        SceneObject& root = s.create({.name = "Root"});
        // Set after add has returned, so valueAtCreate can be 7 only if the create hook waits for
        // the builder to end.
        probe(root, "Root").value = 7;
        SceneObject& child = s.create({.name = "Child", .parent = &root});
        probe(child, "Child").value = 8;
        entriesWhileBuilding = entries().size();
        return root;
    };
    SceneObject& root = scene().instantiate(tmpl);
    EXPECT_EQ(entriesWhileBuilding, 0u);
    EXPECT_EQ(root.get<Probe>()->valueAtCreate, 7);
    EXPECT_EQ(root.child(0)->get<Probe>()->valueAtCreate, 8);
    EXPECT_EQ(entries(), (Entries{"Root.create", "Root.enable", "Child.create", "Child.enable"}));
}

TEST_F(Lifecycle, EveryStartOfALoadRunsAfterEveryCreationOfIt) {
    // The second scene also instantiates a template from a creation hook (a nested batch).
    Template nested = [&](Scene& s) -> SceneObject& {
        SceneObject& c = s.create({.name = "C"});
        probe(c, "C");
        return c;
    };
    engine.scenes().add("first", [&](Scene& s) {
        probe(s.create({.name = "Loader"}), "Loader").doesOnUpdate = [&](Probe&) {
            engine.scenes().load("second");
        };
    });
    engine.scenes().add("second", [&](Scene& s) {
        probe(s.create({.name = "A"}), "A").value = 1;
        Probe& b = probe(s.create({.name = "B"}), "B");
        b.value = 2;
        // Can still be set after add because the create hook is held back until the scene's
        // builder ends. C is then created while the hooks of this batch are running, and its
        // create must still come before A's start.
        b.doesOnCreate = [&](Probe& self) { self.object().scene().instantiate(nested); };
    });
    engine.scenes().load("first");
    step();  // the loader asks for the second scene during this frame
    EXPECT_EQ(engine.scenes().currentName(), "second");
    step();
    const Entries names = {"A", "B", "C"};
    long lastCreate = -1, firstStart = static_cast<long>(entries().size());
    for (const std::string& n : names) {
        const auto at = [&](const std::string& hook) {
            const auto it = std::find(entries().begin(), entries().end(), n + "." + hook);
            // Not fatal: a missing hook is reported and its position becomes the size of the list,
            // so a missing create also fails the last check.
            EXPECT_NE(it, entries().end()) << n << " missed " << hook;
            return static_cast<long>(it - entries().begin());
        };
        lastCreate = std::max(lastCreate, at("create"));
        firstStart = std::min(firstStart, at("start"));
    }
    EXPECT_LT(lastCreate, firstStart);
}

TEST_F(Lifecycle, SceneLoadCreationHooksSeeFieldsTheBuilderSetAfterAdd) {
    engine.scenes().add("menu", [&](Scene& s) {
        probe(s.create({.name = "A"}), "A").value = 3;
        probe(s.create({.name = "B"}), "B").value = 4;
    });
    // Called between frames, the load is complete when it returns, so the objects can be looked up
    // without a step.
    engine.scenes().load("menu");
    EXPECT_EQ(scene().find("A")->get<Probe>()->valueAtCreate, 3);
    EXPECT_EQ(scene().find("B")->get<Probe>()->valueAtCreate, 4);
}

struct HiddenCase {
    const char* fault;
    // Builds an object whose probe stays hidden; returns the object to show.
    std::function<SceneObject&(Lifecycle&, Scene&)> build;
};

void PrintTo(const HiddenCase& c, std::ostream* os) {
    *os << c.fault;
}

class HiddenCreation : public Lifecycle, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenCreation, GetsItsCreationHookOnlyWhenFirstShown) {
    SceneObject& toShow = GetParam().build(*this, scene());
    step(3);
    EXPECT_TRUE(entries().empty()) << GetParam().fault;
    // Showing runs create and enable at once, within setActive; start and update wait for the next
    // frame.
    toShow.setActive(true);
    EXPECT_EQ(entries(), (Entries{"P.create", "P.enable"}));
    step();
    EXPECT_EQ(entries(), (Entries{"P.create", "P.enable", "P.start", "P.update"}));
    toShow.setActive(false);
    toShow.setActive(true);
    // Enable runs again on the second show, but create belongs to the first one alone.
    EXPECT_EQ(journal->count("P.create"), 1) << "created again on a second show";
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, HiddenCreation,
    ::testing::Values(HiddenCase{"created hidden",
                                 [](Lifecycle& t, Scene& s) -> SceneObject& {
                                     SceneObject& o = s.create({.name = "P", .active = false});
                                     t.probe(o, "P");
                                     return o;
                                 }},
                      HiddenCase{"hidden parent",
                                 [](Lifecycle& t, Scene& s) -> SceneObject& {
                                     SceneObject& parent =
                                         s.create({.name = "Parent", .active = false});
                                     // P itself is active and hidden only through its parent, so
                                     // the parent is what the test must show.
                                     t.probe(s.create({.name = "P", .parent = &parent}), "P");
                                     return parent;
                                 }},
                      HiddenCase{"hidden inside a template",
                                 [](Lifecycle& t, Scene& s) -> SceneObject& {
                                     Template tmpl = [&t](Scene& sc) -> SceneObject& {
                                         SceneObject& root = sc.create({.name = "Root"});
                                         SceneObject& o = sc.create({.name = "P", .parent = &root});
                                         t.probe(o, "P");
                                         // Hidden after the probe was added but before the builder
                                         // returns: the state at the builder's end decides whether
                                         // the hooks run.
                                         o.setActive(false);
                                         return root;
                                     };
                                     return *s.instantiate(tmpl).child(0);
                                 }},
                      HiddenCase{"instantiated under a hidden parent",
                                 [](Lifecycle& t, Scene& s) -> SceneObject& {
                                     SceneObject& parent =
                                         s.create({.name = "Parent", .active = false});
                                     Template tmpl = [&t](Scene& sc) -> SceneObject& {
                                         SceneObject& o = sc.create({.name = "P"});
                                         t.probe(o, "P");
                                         return o;
                                     };
                                     // P is built without a parent and gets one only from this
                                     // call, so its hooks must not run before it is placed under
                                     // the hidden parent.
                                     s.instantiate(tmpl, &parent);
                                     return parent;
                                 }}),
    [](const auto& info) { return support::caseName(info.param.fault); });

TEST_F(Lifecycle, ShowingAndHidingRunEnableAndDisableAlsoThroughAParent) {
    SceneObject& parent = scene().create({.name = "Parent"});
    SceneObject& child = scene().create({.name = "C", .parent = &parent});
    probe(child, "C");
    step();
    struct Action {
        SceneObject* object;
        bool active;
        Entries expected;  // entries this action adds
    };
    // The rows build on each other. After the third, the child is switched off by itself, so
    // hiding and showing the parent adds nothing; the last row makes it visible again, and enable
    // runs.
    const std::vector<Action> actions = {
        {&parent, false, {"C.disable"}},
        {&parent, true, {"C.enable"}},
        {&child, false, {"C.disable"}},
        {&parent, false, {}},
        {&parent, true, {}},
        {&child, true, {"C.enable"}},
    };
    for (const Action& a : actions) {
        journal->clear();
        a.object->setActive(a.active);
        EXPECT_EQ(entries(), a.expected) << a.object->name() << " set " << a.active;
    }
    journal->clear();
    step();
    EXPECT_EQ(entries(), (Entries{"C.update"})) << "started twice or missed its update";
}

TEST_F(Lifecycle, DestroyRequestedMidFrameTakesEffectAtTheEndOfThatFrame) {
    SceneObject& victim = scene().create({.name = "Y"});
    // Made after the victim, so Y updates before X asks for its destruction, which is why Y.update
    // is expected in that frame.
    SceneObject& killer = scene().create({.name = "X"});
    probe(victim, "Y");
    Ref<SceneObject> ref = victim;
    auto seen = std::make_shared<std::vector<bool>>();
    killer.add<Probe>(journal, "X").startRoutine(recordAtEndOfFrame(ref, seen));
    step();
    killer.get<Probe>()->doesOnUpdate = [&](Probe&) { scene().destroy(victim); };
    journal->clear();
    step();
    // Still there for the rest of the frame (its own step included), gone once it ends.
    EXPECT_EQ(entries(), (Entries{"Y.update", "X.update", "Y.disable", "Y.destroy"}));
    // One true from the first step and one from the frame of the request: the object was still
    // there when the end-of-frame routines ran.
    EXPECT_EQ(*seen, (std::vector<bool>{true, true}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene().find("Y"), nullptr);
}

TEST_F(Lifecycle, DestroyedInTheFrameItWasMadeNeverStarts) {
    Probe& spawner = probe(scene().create({.name = "Spawner"}), "Spawner");
    bool spawned = false;
    spawner.doesOnUpdate = [this, &spawned](Probe&) {
        // exchange returns the old value, so the first update goes on and later ones return here;
        // otherwise each frame would add another A.
        if (std::exchange(spawned, true)) return;
        SceneObject& o = scene().create({.name = "A"});
        probe(o, "A");
        scene().destroy(o);
    };
    step(3);
    journal->entries.erase(
        std::remove_if(journal->entries.begin(), journal->entries.end(),
                       [](const std::string& e) { return e.starts_with("Spawner."); }),
        journal->entries.end());
    EXPECT_EQ(entries(), (Entries{"A.create", "A.enable", "A.disable", "A.destroy"}));
}

TEST_F(Lifecycle, NeverShownObjectGetsNoDestroyHook) {
    SceneObject& o = scene().create({.name = "A", .active = false});
    probe(o, "A");
    scene().destroy(o);
    step();
    // No create ran, so no destroy may run either: the two hooks come as a pair.
    EXPECT_TRUE(entries().empty());
}

TEST_F(Lifecycle, DestroyingAParentDestroysItsChildren) {
    SceneObject& parent = scene().create({.name = "P"});
    SceneObject& child = scene().create({.name = "C", .parent = &parent});
    probe(parent, "P");
    probe(child, "C");
    Ref<SceneObject> childRef = child;
    Ref<Probe> childProbe = child.get<Probe>();
    scene().destroy(parent);
    step();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childProbe);
    EXPECT_EQ(journal->count("C.destroy"), 1);
    EXPECT_EQ(journal->count("P.destroy"), 1);
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(Lifecycle, StaleRefNeverReachesAnObjectBuiltWhereTheOldOneWas) {
    SceneObject& old = scene().create({.name = "Old"});
    Ref<SceneObject> objectRef = old;
    Ref<Component> componentRef = &probe(old, "Old");
    scene().destroy(old);
    // Copied between the request and the sweep; such a late copy must empty along with the first.
    Ref<SceneObject> copiedBeforeSweep = objectRef;
    EXPECT_TRUE(objectRef) << "emptied before the end of the frame";
    step();
    // Freed memory is likely handed to these; none of them may become reachable.
    for (int i = 0; i < 64; ++i)
        probe(scene().create({.name = "New"}), "New");
    EXPECT_EQ(objectRef.get(), nullptr);
    EXPECT_EQ(copiedBeforeSweep.get(), nullptr);
    EXPECT_EQ(componentRef.get(), nullptr);
    EXPECT_THROW(objectRef->name(), std::logic_error);
}

class FocusListener : public Component {
  public:
    std::vector<bool> seen;

  protected:
    void onApplicationFocus(bool focused) override { seen.push_back(focused); }
};

TEST_F(Lifecycle, FocusChangesReachShownComponentsAtTheNextFrame) {
    FocusListener& shown = scene().create({.name = "Shown"}).add<FocusListener>();
    FocusListener& hidden = scene().create({.name = "Hidden"}).add<FocusListener>();
    FocusListener& off = scene().create({.name = "Off"}).add<FocusListener>();
    step();
    hidden.object().setActive(false);
    off.setEnabled(false);
    // Both changes come between two frames and must arrive as two calls in this order, not be
    // merged into the final state.
    engine.input().focus(false);
    engine.input().focus(true);
    EXPECT_TRUE(shown.seen.empty()) << "delivered outside the frame";
    step();
    EXPECT_EQ(shown.seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(hidden.seen.empty());
    EXPECT_TRUE(off.seen.empty());
}

class LooksAroundWhenDestroyed : public Component {
  public:
    explicit LooksAroundWhenDestroyed(std::shared_ptr<int> looks) : looks_(std::move(looks)) {}

  protected:
    void onDestroy() override {
        // The results are dropped; what counts is that both calls still work while the engine is
        // being torn down. The count goes up only once they have returned.
        engine().scene().find("Anyone");
        engine().tweens();
        ++*looks_;
    }

  private:
    std::shared_ptr<int> looks_;
};

TEST(LifecycleShutdown, DestroyHooksAtShutdownStillReachTheScene) {
    auto looks = std::make_shared<int>(0);
    {
        // Lives in its own block so that its destructor, and the destroy hooks with it, has run
        // before the count is checked.
        Engine engine;
        SceneObject& kept = engine.scene().create({.name = "Kept"});
        kept.add<LooksAroundWhenDestroyed>(looks);
        // One object outlives scene loads and one belongs to the scene; both must get their hook
        // at shutdown, which makes 2.
        engine.scene().dontDestroyOnLoad(kept);
        engine.scene().create({.name = "Plain"}).add<LooksAroundWhenDestroyed>(looks);
        engine.frame(1.0 / 60);
    }
    EXPECT_EQ(*looks, 2);
}

}  // namespace
}  // namespace engine
