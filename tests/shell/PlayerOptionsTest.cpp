// The comfort options: stored by the switches of both settings panels, held over a restart,
// applied at once (motion, palette, the caller's voice), and never changing what a match scores.
#include "shell/PlayerOptions.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/commands/SimulateCommand.h"
#include "card/BingoCardView.h"
#include "card/CardNumberView.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pointer.h"
#include "scenes/CardTemplates.h"
#include "scenes/MenuScene.h"
#include "scenes/Palette.h"
#include "scenes/PaletteSwitch.h"
#include "shell/OptionToggle.h"
#include "support/CaseName.h"
#include "support/PlumoraScene.h"
#include "support/ShellScene.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// `fallback` is what the option must read as when the store holds nothing usable for it; `name`
// goes into the test's name and the name of its store file.
struct OptionCase {
    const char* name;
    PlayerOption option;
    bool fallback;
};
// Two options start off and the voice starts on, so the same test body presses switches in both
// directions.
const OptionCase kOptions[] = {{"ReducedMotion", PlayerOption::ReducedMotion, false},
                               {"HighContrast", PlayerOption::HighContrast, false},
                               {"CallerVoice", PlayerOption::CallerVoice, true}};

void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerOptionsTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(PlayerOptionsTest, ASwitchPressedInTheMenuIsStoredAndHoldsAfterARestart) {
    const OptionCase& c = GetParam();
    // The process id and the case name keep parallel runs and the three options out of each
    // other's store. A file left by an earlier process with the same id would already hold a
    // choice, so it is removed before the fallback is checked.
    const fs::path file = fs::temp_directory_path() /
                          ("quillmere-options-" + std::to_string(::getpid()) + c.name + ".sqlite3");
    fs::remove(file);
    const std::string toggle = std::string(PlayerOptions::key(c.option)) + "Toggle";
    {
        engine::CaptureLog log;
        engine::Engine engine({.prefsFile = file});
        engine::HeadlessRunner runner{engine};
        engine.prefs().setInt("Timeslaunched", 5);  // no welcome or rating panel over the menu
        registerMenuScene(engine.scenes());
        engine.scenes().load(kMenuSceneName);
        runner.run(5, 1.0 / 60);
        ASSERT_TRUE(shellscene::tap(engine, "SettingsButton"));
        runner.run(60, 1.0 / 60);
        OptionToggle& sw = *shellscene::named(engine, toggle).get<OptionToggle>();
        EXPECT_EQ(sw.isOn(), c.fallback);
        EXPECT_EQ(sw.state->text(), c.fallback ? "ON" : "OFF");
        ASSERT_TRUE(shellscene::tap(engine, toggle));
        runner.run(1, 1.0 / 60);
        EXPECT_EQ(sw.isOn(), !c.fallback);
        EXPECT_EQ(sw.state->text(), c.fallback ? "OFF" : "ON");
        // The log gives the new value, not the old one: CallerVoice starts on, so its press must
        // log 0.
        EXPECT_TRUE(log.has(engine::LogLevel::Info, std::string(PlayerOptions::key(c.option)) +
                                                        " is " + (c.fallback ? "0" : "1")));
    }  // the game quits here without saving anything else
    {
        engine::Engine engine({.prefsFile = file});
        engine::HeadlessRunner runner{engine};
        // Read before a scene is loaded, so the answer comes from the file alone and not from a
        // switch that set it up again.
        EXPECT_EQ(PlayerOptions::isOn(engine.prefs(), c.option), !c.fallback);
        registerMenuScene(engine.scenes());
        engine.scenes().load(kMenuSceneName);
        runner.run(2, 1.0 / 60);
        // Loading the menu hands the stored choice to the tween manager. Only the ReducedMotion
        // row expects true here, since its press turned it on; the other two rows must leave
        // motion alone.
        EXPECT_EQ(engine.tweens().motionReduced(),
                  c.option == PlayerOption::ReducedMotion && !c.fallback);
    }
    fs::remove(file);
}

TEST_P(PlayerOptionsTest, AStoredValueOtherThanOneOrZeroReadsAsTheDefault) {
    const OptionCase& c = GetParam();
    engine::Prefs prefs = engine::Prefs::inMemory();
    // Both kinds of default count: reading any non-zero number as on would fail for the two
    // options that are off by default, and reading everything but 1 as off would fail for
    // CallerVoice.
    for (int stored : {2, -1, 1000}) {
        prefs.setInt(PlayerOptions::key(c.option), stored);
        EXPECT_EQ(PlayerOptions::isOn(prefs, c.option), c.fallback) << stored;
    }
    // The text replaces the number under the same key. Turning "1" into a number would switch an
    // off-by-default option on, so a value of the wrong type has to give the default as well.
    prefs.setString(PlayerOptions::key(c.option), "1");
    EXPECT_EQ(PlayerOptions::isOn(prefs, c.option), c.fallback) << "a text";
}

INSTANTIATE_TEST_SUITE_P(Options, PlayerOptionsTest, ::testing::ValuesIn(kOptions),
                         [](const auto& info) { return support::caseName(info.param.name); });

// Reduced motion only changes what is drawn: every tally, every power-up and the timeline with its
// seconds come out the same, also for a bot that makes wrong marks and bad claims.
TEST(ReducedMotionScores, ASimulatedMatchScoresExactlyTheSameWithAndWithoutIt) {
    engine::CaptureLog log;
    const fs::path folder =
        fs::temp_directory_path() / ("quillmere-motion-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char* bot : {"careful", "sloppy"}) {
        for (std::uint64_t seed : {3u, 8u}) {
            std::string dumps[2];
            for (int reduced = 0; reduced < 2; ++reduced) {
                const fs::path file = folder / (std::to_string(reduced) + ".sqlite3");
                // Both halves of a pair start from an empty store, so nothing an earlier match
                // left in the file can make the dumps differ.
                fs::remove(file);
                {
                    // The block closes this handle after the flush, before simulateMatch opens the
                    // same file by its path.
                    engine::Prefs prefs = engine::Prefs::open(file);
                    prefs.setInt(PlayerOptions::key(PlayerOption::ReducedMotion), reduced);
                    prefs.flush();
                }
                dumps[reduced] =
                    simulateMatch({.seed = seed, .bot = bot, .prefsFile = file.string()}).dump();
            }
            // The dumps are compared as whole texts, so a difference in any field of the result
            // fails, not just one in the score.
            EXPECT_EQ(dumps[0], dumps[1]) << bot << " seed " << seed;
        }
    }
    fs::remove_all(folder);
}

class OptionsInMatchTest : public PlumoraMatchTest {
  protected:
    void set(PlayerOption option, bool on) { PlayerOptions::set(engine, option, on); }
    engine::Vec3 at(const engine::SceneObject& o) { return o.localPosition(); }
};

// The wrong mark's shake, the bad claim's shake and the pop-up's flight: all stay where they are
// under reduced motion; the wrong look, the toast and the pop-up's fades still show.
TEST_F(OptionsInMatchTest, ReducedMotionStillsTheShakesAndThePopupsFlight) {
    // The full-motion pass guards the reduced one: it shows that these clicks and this sampling do
    // catch movement, so the zeros measured in the second pass mean stillness and not a missed
    // shake.
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "full motion");
        set(PlayerOption::ReducedMotion, reduced);
        load();
        ASSERT_TRUE(runToGo());
        runFor(0.2);  // B 1 is called (the scripted stream counts up), I 16 is not
        CardNumberView& good = *card().cellAt(0, 0);
        CardNumberView& wrong = *card().cellAt(0, 1);
        engine::SceneObject& panel = *card()._numbersPanel;
        const engine::Vec3 cellRest = at(wrong.object()), panelRest = at(panel);
        engine::click(scene(), good.object().get<engine::RectTransform>()->worldCenter());
        step();
        engine::SceneObject* popup = scene().find("ScorePopup");
        ASSERT_NE(popup, nullptr);
        // The pop-up may go away while the frames below run. The reference then gives null and the
        // loop keeps the largest values seen so far, where the raw pointer would dangle.
        const engine::Ref<engine::SceneObject> flying(*popup);
        const engine::Vec3 popupStart = popup->position();
        engine::click(scene(), wrong.object().get<engine::RectTransform>()->worldCenter());
        engine.input().keyDown(engine::Key::B);
        step();
        EXPECT_EQ(wrong._button->colors.normal, CardLook::kWrongButton);
        float cellMoved = 0, panelMoved = 0, popupTravel = 0, popupAlpha = 0;
        // A shake swings through its rest position, so a single sample could read zero in the
        // middle of one; the largest offset over forty frames is what tells.
        for (int frame = 0; frame < 40; ++frame) {
            step();
            cellMoved = std::max(cellMoved, std::abs(at(wrong.object()).x - cellRest.x));
            panelMoved = std::max(panelMoved, std::abs(at(panel).x - panelRest.x));
            if (const engine::SceneObject* p = flying.get()) {
                popupTravel = std::max(popupTravel, std::abs(p->position().y - popupStart.y));
                popupAlpha = std::max(popupAlpha, p->get<engine::CanvasGroup>()->alpha);
            }
        }
        EXPECT_TRUE(card()._badBingoPanel->activeSelf());  // the toast shows either way
        EXPECT_GT(popupAlpha, 0.9f);                       // and the pop-up fades in
        if (reduced) {
            // The pop-up shows above the card in the marked cell's column, off the score it
            // joins, and stays there.
            const engine::Vec3 cell = good.object().position();
            const engine::SceneObject* rowsObject = scene().find("CardRows");
            ASSERT_NE(rowsObject, nullptr);
            // y grows upwards here: the rectangle's y plus its height is the top edge of the rows,
            // and the pop-up has to sit between that edge and the score panel.
            const engine::Rect rows = rowsObject->get<engine::RectTransform>()->worldRect();
            EXPECT_NEAR(popupStart.x, cell.x, 0.5f);
            EXPECT_GT(popupStart.y, rows.y + rows.height);
            EXPECT_LT(popupStart.y, scene().find("ScorePanel")->position().y);
            EXPECT_EQ(cellMoved, 0);
            EXPECT_EQ(panelMoved, 0);
            EXPECT_EQ(popupTravel, 0);
        } else {
            EXPECT_GT(cellMoved, 1);
            EXPECT_GT(panelMoved, 1);
            EXPECT_GT(popupTravel, 10);
        }
        // The collection is shared by the whole process, so the cards of the first pass would
        // still be in it when the second pass loads its match.
        BingoCardsCollection::Default().ClearCollection();
    }
    expectNoErrors();
}

TEST_F(OptionsInMatchTest, HighContrastRecoloursTheRunningMatchAtOnceAndBack) {
    load();
    ASSERT_TRUE(runToGo());
    runFor(0.2);
    CardNumberView& marked = *card().cellAt(0, 0);  // B 1
    engine::click(scene(), marked.object().get<engine::RectTransform>()->worldCenter());
    step();
    ASSERT_TRUE(marked._marked);
    // These references are taken before the switch, so the colours must change on the objects
    // already in the scene.
    const engine::Image& background = *scene().find("Background")->get<engine::Image>();
    const engine::Label& caption =
        *scene().find("ScorePanel")->findChild("Caption")->get<engine::Label>();
    const Palette& contrast = Palette::highContrast();
    const Palette& normal = Palette::normal();

    set(PlayerOption::HighContrast, true);
    step();
    EXPECT_EQ(marked._button->colors.normal, contrast.cellMarked);
    EXPECT_EQ(marked._text->color, contrast.cellMarkedText);
    EXPECT_EQ(card().cellAt(0, 1)->_button->colors.normal, contrast.cellNormal);
    EXPECT_EQ(background.color, contrast.backgroundTint);
    EXPECT_EQ(caption.color, contrast.caption);

    set(PlayerOption::HighContrast, false);
    step();
    // The cell gets the marked colour of the normal palette, not the unmarked one: changing
    // palettes does not lose the mark.
    EXPECT_EQ(marked._button->colors.normal, normal.cellMarked);
    EXPECT_EQ(card().cellAt(0, 1)->_text->color, normal.cellNormalText);
    EXPECT_EQ(background.color, normal.backgroundTint);
    EXPECT_EQ(caption.color, normal.caption);
    expectNoErrors();
}

// The option is on before the cells exist, so they cannot react to a change; they have to take the
// palette in force when they are dealt.
TEST_F(OptionsInMatchTest, ACardDealtWithHighContrastOnComesInItsColours) {
    set(PlayerOption::HighContrast, true);
    load();
    ASSERT_TRUE(runToGo());
    EXPECT_EQ(card().cellAt(0, 0)->_button->colors.normal, Palette::highContrast().cellNormal);
    EXPECT_EQ(card().cellAt(0, 0)->_text->color, Palette::highContrast().cellNormalText);
    EXPECT_TRUE(scene().findObjectOfType<PaletteSwitch>()->highContrast());
}

}  // namespace
}  // namespace game
