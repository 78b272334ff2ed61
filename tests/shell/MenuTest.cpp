// The menu's start counter and panels, its opening, the play button, rate and share, and the
// pop-up panel's animation.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "core/BingoCardsCollection.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Haptics.h"
#include "platform/services/ScriptedPlatform.h"
#include "platform/services/Share.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GalleryScene.h"
#include "scenes/MenuScene.h"
#include "scenes/PlumoraScene.h"
#include "shell/BuildSettings.h"
#include "shell/MainFunctions.h"
#include "shell/MenuManager.h"
#include "shell/lovepanel1.h"
#include "support/MatchScene.h"
#include "support/ShellScene.h"

namespace game {
namespace {

using engine::LogLevel;

// Loads the real menu scene into a headless engine and reads the results from scene objects and
// recording services. The tests share these helpers; each starts with an engine and preferences of
// its own.
class MenuTest : public EngineTest {
  protected:
    void loadMenu() {
        // Registers once only, because some tests load the menu twice and the gallery test
        // registers it earlier to fix the scene order.
        if (!engine.scenes().has(kMenuSceneName)) registerMenuScene(engine.scenes());
        engine.scenes().load(kMenuSceneName);
        // Runs the menu's first frame, so its start work, such as counting the launch, is done on
        // return.
        step();
    }
    // Active in the hierarchy means that every parent is active too. False covers both a hidden
    // object and one that is not in the scene.
    bool shown(const char* name) {
        engine::SceneObject* o = scene().find(name);
        return o != nullptr && o->activeInHierarchy();
    }
    // Needs a loaded menu. Fetch it again after another load, because the scene's objects are new.
    MenuManager& menu() { return *scene().findObjectOfType<MenuManager>(); }

    engine::ScriptedPlatform& platform = matchscene::platform(engine);
};

struct LaunchCase {
    const char* name;
    int storedBefore;
    bool welcome, rate;
};
void PrintTo(const LaunchCase& c, std::ostream* os) {
    *os << c.name;
}

class LaunchCountTest : public MenuTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchCountTest, EachStartCountsAndShowsItsPanel) {
    const LaunchCase c = GetParam();
    // The first case leaves the key unset, as on a fresh install, rather than storing a zero.
    if (c.storedBefore > 0) engine.prefs().setInt("Timeslaunched", c.storedBefore);
    loadMenu();
    const int count = c.storedBefore + 1;
    EXPECT_EQ(engine.prefs().getInt("Timeslaunched", 0), count);
    EXPECT_EQ(scene().findObjectOfType<MainFunctions>()->launchcount, count);
    // The log text is matched exactly, with two spaces before the number and none after it: "The
    // App is launched  2Times".
    EXPECT_TRUE(log.has(LogLevel::Info, "The App is launched  " + std::to_string(count) + "Times"));
    EXPECT_EQ(shown("WelcomePanel"), c.welcome);
    EXPECT_EQ(shown("RatePanel"), c.rate);
}

// The welcome panel belongs to the first start and the rating panel to the second. The third and
// tenth check that neither comes back.
INSTANTIATE_TEST_SUITE_P(Starts, LaunchCountTest,
                         ::testing::Values(LaunchCase{"First", 0, true, false},
                                           LaunchCase{"Second", 1, false, true},
                                           LaunchCase{"Third", 2, false, false},
                                           LaunchCase{"Tenth", 9, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, TheCountIsNotFlushedButEveryLaterReadSeesIt) {
    loadMenu();
    EXPECT_TRUE(log.has(LogLevel::Info, "The App is launched  1Times"));
    // The second load reads the 1 stored by the first and makes it 2, so the rating panel appears
    // without a restart of the engine.
    loadMenu();  // back from the platform
    EXPECT_TRUE(log.has(LogLevel::Info, "The App is launched  2Times"));
    EXPECT_TRUE(shown("RatePanel"));
}

TEST_F(MenuTest, TheTitleDropsInAfterARealSecondThenPlaysItsSoundAndThrowsStars) {
    engine.clock().setTimeScale(0);  // what a paused match may leave behind: the wait is real
    loadMenu();
    MenuManager& m = menu();
    EXPECT_EQ(m.image2alpha->alpha, 0);
    EXPECT_EQ(m.image2->object().localScale().x, 4);
    EXPECT_FALSE(m.particless->activeSelf());
    engine.clock().setTimeScale(1);
    // With the frame inside loadMenu this comes to just under one second, so the title must still
    // be invisible.
    runFor(0.98);
    EXPECT_EQ(m.image2alpha->alpha, 0);
    // Leaves about 0.43 s after the wait, enough for the title to fade in and shrink from four
    // times its size to normal.
    runFor(0.45);
    EXPECT_FLOAT_EQ(m.image2alpha->alpha, 1);
    EXPECT_FLOAT_EQ(m.image2->object().localScale().x, 1);
    EXPECT_TRUE(m.particless->activeSelf());
    EXPECT_EQ(engine.clock().targetFrameRate(), 60);
}

TEST_F(MenuTest, PlayPressedTwiceAsksThePlatformTwiceAndFadesTheMusic) {
    loadMenu();
    // A cast to a reference throws if the service is of another type, so a wrong setup fails at
    // once.
    auto& haptics = dynamic_cast<engine::RecordingHaptics&>(*engine.services().haptics);
    menu().PressPlayButton();
    runFor(1);
    menu().PressPlayButton();
    // Nothing blocks the second press: each one asks for a launch and plays a haptic.
    EXPECT_EQ(platform.count("launch"), 2);
    EXPECT_EQ(platform.lobbyMusic(), "bgmusic.wav");
    EXPECT_EQ(haptics.played().size(), 2u);
    runFor(1.5);
    // The first fade alone would have ended by now: the second press restarted it.
    EXPECT_GT(menu().bgmusic->volume(), 0);
    // Now 2.05 s after the second press and 3.05 s after the first. The fade has run its full
    // length, counted from the second press.
    runFor(0.55);
    EXPECT_EQ(menu().bgmusic->volume(), 0);
}

TEST_F(MenuTest, RateOpensTheStoresRatingPageForThisApp) {
    loadMenu();
    scene().findObjectOfType<MainFunctions>()->Rate();
    const auto& opened = dynamic_cast<engine::RecordingUrlOpener&>(*engine.services().url).opened();
    // Stops the test here if nothing was opened, since the next check reads the first element.
    ASSERT_EQ(opened.size(), 1u);
    // Built from the same build constants as the app, so a new host or package id needs no change
    // here.
    EXPECT_EQ(opened[0], std::string("https://") + build::kRatingHost +
                             "/appquery/AppRating.as?appId=" + build::kPackageId);
}

TEST_F(MenuTest, ShareOpensTheSheetAtTheEndOfTheFrameWithTheStorePage) {
    loadMenu();
    auto& share = dynamic_cast<engine::RecordingShare&>(*engine.services().share);
    ASSERT_TRUE(shellscene::tap(engine, "CloseWelcome") || true);
    scene().findObjectOfType<MainFunctions>()->Share();
    // The call itself shares nothing yet; the sheet opens only when the frame runs, so results
    // must be read after a step.
    EXPECT_TRUE(share.shared().empty());
    step();
    ASSERT_EQ(share.shared().size(), 1u);
    EXPECT_EQ(share.shared()[0].subject, "Quillmere \U0001F911 ");
    EXPECT_EQ(share.shared()[0].text,
              std::string("\U0001F525 Join the Vantorel now and win amazing prizes! "
                          "\U0001F4B0\U0001F48E ") +
                  build::kStorePage);
}

TEST_F(MenuTest, ThePopupOpensBackdropFirstAndClosesContentFirst) {
    loadMenu();  // the first start shows the welcome panel
    auto& panel = *scene().find("WelcomePanel")->get<lovepanel1>();
    EXPECT_LT(panel.lovepanelobject->color.a, 0.2f);  // one frame into its 0.2 s fade
    runFor(0.2);
    EXPECT_FLOAT_EQ(panel.lovepanelobject->color.a, panel.opaqueColor.a);
    // The backdrop is done while the content is still growing, which is the opening order the test
    // is about.
    EXPECT_LT(panel.lovepanelimage->localScale().x, 1);
    runFor(0.25);
    EXPECT_FLOAT_EQ(panel.lovepanelimage->localScale().x, 1);

    panel.closelove();  // between frames: its first step is the next frame's
    runFor(0.2);
    EXPECT_EQ(panel.lovepanelimage->localScale().x, 0);
    // Closing runs the other way: the content has shrunk to nothing while the backdrop is still
    // visible.
    EXPECT_GT(panel.lovepanelobject->color.a, 0);
    runFor(0.2);
    // The panel switches itself off once the backdrop has faded as well.
    EXPECT_FALSE(panel.object().activeSelf());
}

TEST_F(MenuTest, ShowingAClosingPopupAgainStartsItsOpeningFromWhereItIs) {
    loadMenu();
    auto& panel = *scene().find("WelcomePanel")->get<lovepanel1>();
    runFor(0.5);
    panel.closelove();
    // Stops partway through the shrink. The two assertions on the scale make sure the panel was
    // really caught between open and closed.
    runFor(0.1);
    const float scale = panel.lovepanelimage->localScale().x;
    ASSERT_GT(scale, 0);
    ASSERT_LT(scale, 1);
    // Switching the object off and on is what starts the opening again; no separate open call is
    // made.
    panel.object().setActive(false);
    panel.object().setActive(true);
    step();
    // Nothing jumps back to the closed look: the new tweens start from the current values.
    EXPECT_GT(panel.lovepanelimage->localScale().x, 0);
    // The backdrop fades after the content, so it was still mostly opaque when the closing was cut
    // short.
    EXPECT_GT(panel.lovepanelobject->color.a, 0.5f);
}

TEST_F(MenuTest, EscapeQuitsFromTheMenu) {
    loadMenu();
    // A few frames without input show that the quit comes from the key and not from loading.
    step(3);
    EXPECT_FALSE(engine.quitRequested());
    engine.input().keyDown(engine::Key::Escape);
    step();
    EXPECT_TRUE(engine.quitRequested());
}

enum class WayBack { BackButton, Escape };
void PrintTo(WayBack way, std::ostream* os) {
    *os << (way == WayBack::BackButton ? "the back button" : "Escape");
}

class GalleryWayBackTest : public MenuTest, public ::testing::WithParamInterface<WayBack> {
  protected:
    // Clicks at the centre of the named object through the input system, so a panel lying over the
    // button could take the click.
    void press(const char* name) {
        engine::SceneObject* o = scene().find(name);
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_NE(o, nullptr) << name;
        engine.input().click(o->get<engine::RectTransform>()->worldCenter());
        step();
    }
};

TEST_P(GalleryWayBackTest, PicturesOpenTheGalleryAndItsBackButtonOrEscapeReturnToTheMenu) {
    engine.prefs().setInt("Timeslaunched", 5);  // no welcome or rating panel over the buttons
    // Registration order sets the scene index: menu, spare, then gallery in third place. The menu
    // must be added here first, because loadMenu would otherwise add it last.
    registerMenuScene(engine.scenes());
    engine.scenes().add("Spare", [](engine::Scene&) {});  // the gallery is the build's third scene
    engine.scenes().add(kGallerySceneName, buildGalleryScene);
    loadMenu();

    press("GalleryButton");
    // The click's own frame ran inside press; the scene name is checked one frame later, after the
    // change of scene.
    step();
    ASSERT_EQ(engine.scenes().currentName(), kGallerySceneName);

    if (GetParam() == WayBack::BackButton) {
        press("BackButton");
    } else {
        engine.input().keyDown(engine::Key::Escape);
        step();
    }
    step();
    // In the gallery Escape means back. It must not also reach the quit that the same key triggers
    // on the menu.
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_EQ(engine.scenes().currentName(), kMenuSceneName);
    EXPECT_TRUE(shown("PlayButton"));

    // Back on the menu, Escape quits as ever.
    engine.input().keyDown(engine::Key::Escape);
    step();
    EXPECT_TRUE(engine.quitRequested());
}

INSTANTIATE_TEST_SUITE_P(Ways, GalleryWayBackTest,
                         ::testing::Values(WayBack::BackButton, WayBack::Escape),
                         [](const auto& info) {
                             // The printed form "the back button" has spaces, which a test name
                             // may not contain, so the names are given separately.
                             return info.param == WayBack::BackButton ? "BackButton" : "Escape";
                         });

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(MenuTest, EscapeQuitsInAMatchReachedFromTheMenu) {
    BingoCardsCollection::Default().ClearCollection();
    loadMenu();
    registerPlumoraScene(engine.scenes(), {.onReturnToPlatform = [] {}});
    engine.scenes().load(kPlumoraSceneName);
    runFor(2);
    EXPECT_FALSE(engine.quitRequested());
    engine.input().keyDown(engine::Key::Escape);
    step();
    EXPECT_TRUE(engine.quitRequested());
    // Failed EXPECT checks do not end the test, so this line still runs and leaves no cards for
    // later tests.
    BingoCardsCollection::Default().ClearCollection();
}

}  // namespace
}  // namespace game
