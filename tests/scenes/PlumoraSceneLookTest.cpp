// How the match screen shows its states, on the whole scene: sizes, the wrong mark's own look,
// and nothing laid over the card's cells while they can be marked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "card/BingoCardView.h"
#include "card/CardNumberView.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Art.h"
#include "scenes/CardTemplates.h"
#include "scoring/Scoremanager.h"
#include "scoring/powerups.h"
#include "scoring/timereffect.h"
#include "support/EngineFixture.h"
#include "support/PlumoraScene.h"

namespace game {
namespace {

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// WCAG relative luminance of a colour's red, green and blue.
float luminance(engine::Color c) {
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// Every object of the scene, hidden ones too, parents before their children.
void everyObject(const engine::SceneObject& o, std::vector<engine::SceneObject*>& out) {
    for (engine::SceneObject* child : o.children()) {
        out.push_back(child);
        everyObject(*child, out);
    }
}

class PlumoraSceneLookTest : public PlumoraMatchTest {
  protected:
    std::vector<engine::SceneObject*> objects() {
        std::vector<engine::SceneObject*> all;
        for (engine::SceneObject* root : scene().roots()) {
            all.push_back(root);
            everyObject(*root, all);
        }
        return all;
    }
    engine::SceneObject* named(std::string_view name) {
        for (engine::SceneObject* o : objects()) {
            if (o->name() == name) return o;
        }
        return nullptr;
    }
    std::vector<CardNumberView*> cells() {
        std::vector<CardNumberView*> all;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column)
                all.push_back(card().cellAt(row, column));
        }
        return all;
    }
    static engine::Rect rectOf(const engine::SceneObject& o) {
        return o.get<engine::RectTransform>()->worldRect();
    }
    // The highest edge of any cell: pop-ups keep above it.
    float rowsTop() {
        float top = 0;
        for (CardNumberView* cell : cells()) {
            const engine::Rect r = rectOf(cell->object());
            top = std::max(top, r.y + r.height);
        }
        return top;
    }
    void tap(const engine::SceneObject& o) { engine.input().click(rectOf(o).center()); }
    std::vector<engine::SceneObject*> popups() {
        std::vector<engine::SceneObject*> out;
        for (engine::SceneObject* o : objects()) {
            if (o->name() == "ScorePopup" && o->activeInHierarchy() && !o->destroyRequested())
                out.push_back(o);
        }
        return out;
    }
    // Steps until every pop-up has landed and gone, checking each frame that none dips below
    // the cells' top edge; returns how many frames had one in flight.
    int followPopups(float floor) {
        int frames = 0;
        for (int i = 0; i < 240; ++i) {
            step();
            const std::vector<engine::SceneObject*> flying = popups();
            if (flying.empty()) break;
            ++frames;
            for (engine::SceneObject* p : flying)
                EXPECT_GE(rectOf(*p).y, floor) << "frame " << i;
        }
        return frames;
    }
};

TEST_F(PlumoraSceneLookTest, CellsShowFacesOfAtLeast132UnitsWithGapsAndTheBingoButtonIsBiggest) {
    load();
    ASSERT_TRUE(runToGo());
    float biggestCell = 0;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const engine::Rect r = rectOf(card().cellAt(row, column)->object());
            EXPECT_GE(r.width * Art::kCellFace, 132) << row << "," << column;
            EXPECT_GE(r.height * Art::kCellFace, 132) << row << "," << column;
            biggestCell = std::max(biggestCell, r.width * r.height);
            // The faces of neighbours stay apart.
            const float face = r.width * Art::kCellFace;
            if (column < 4) {
                const engine::Rect right = rectOf(card().cellAt(row, column + 1)->object());
                EXPECT_GE(right.center().x - r.center().x - face, 8);
            }
            if (row < 4) {
                const engine::Rect below = rectOf(card().cellAt(row + 1, column)->object());
                EXPECT_GE(r.center().y - below.center().y - face, 8);
            }
        }
    }
    const engine::Rect bingo = rectOf(card()._bingoButton->object());
    for (engine::SceneObject* o : objects()) {
        if (o->get<engine::Button>() == nullptr || !o->activeInHierarchy()) continue;
        if (o == &card()._bingoButton->object()) continue;
        const engine::Rect r = rectOf(*o);
        EXPECT_LT(r.width * r.height, bingo.width * bingo.height) << o->name();
    }
    EXPECT_GT(bingo.width * bingo.height, biggestCell);
}

TEST_F(PlumoraSceneLookTest, EveryTextInPlayIsTwelvePixelsTallInA540PixelWindow) {
    load();
    ASSERT_TRUE(runToGo());
    runFor(7);  // three balls in the tube, the newest and two older, smaller ones
    powerups::instance->SetStamina(1);  // and a power-up offered, with its name
    runFor(0.5);
    bool offered = false;
    // Capitals of the game's bold font stand 0.73 of its size: 12 px at half the canvas's scale
    // takes 33 canvas units.
    constexpr float kSmallest = 33;
    int seen = 0;
    for (engine::SceneObject* o : objects()) {
        const engine::Label* text = o->get<engine::Label>();
        if (text == nullptr || !o->activeInHierarchy() || text->text().empty()) continue;
        if (o->lossyScale().y == 0) continue;  // popped down to nothing: not showing
        ++seen;
        offered = offered || o->parent()->name().starts_with("PowerupButton");
        EXPECT_GE(text->fontSize * o->lossyScale().y, kSmallest)
            << o->parent()->name() << "/" << o->name() << " \"" << text->text() << "\"";
    }
    EXPECT_GT(seen, 100);  // the board's 75 numbers, the cells, bars and balls
    EXPECT_TRUE(offered);
}

TEST_F(PlumoraSceneLookTest, AWrongMarkHasItsOwnColourAndACrossAndAMarkedCellKeepsItsDaub) {
    load();
    ASSERT_TRUE(runToGo());
    runFor(0.2);  // B 1 has been called: the top-left cell; 16 beside it has not
    CardNumberView& good = *card().cellAt(0, 0);
    CardNumberView& wrong = *card().cellAt(0, 1);
    ASSERT_TRUE(wrong.cross);
    EXPECT_FALSE(wrong.cross->object().activeSelf());
    tap(good.object());
    tap(wrong.object());
    step(2);

    EXPECT_TRUE(good._marked);
    EXPECT_EQ(good._button->colors.normal, CardLook::kMarkedButton);
    EXPECT_FALSE(good.cross->object().activeSelf());
    EXPECT_EQ(wrong._button->colors.normal, CardLook::kWrongButton);
    EXPECT_EQ(wrong._text->color, CardLook::kWrongText);
    EXPECT_TRUE(wrong.cross->object().activeInHierarchy());
    // Apart in lightness, which every colour vision sees; hue differences come on top.
    const float marked = luminance(CardLook::kMarkedButton),
                flashed = luminance(CardLook::kWrongButton);
    EXPECT_GE((std::max(marked, flashed) + 0.05f) / (std::min(marked, flashed) + 0.05f), 2.0f);

    runFor(CardNumberView::kWrongShake_s + 0.05);
    EXPECT_FALSE(wrong.cross->object().activeSelf());
    EXPECT_EQ(wrong._button->colors.normal, CardLook::kNormalButton);
    EXPECT_EQ(good._button->colors.normal, CardLook::kMarkedButton);
}

TEST_F(PlumoraSceneLookTest, PopupsFromTheBottomRowAndTheBingoButtonFlyAboveEveryCell) {
    load();
    ASSERT_TRUE(runToGo());
    Scoremanager& score = *Scoremanager::instance;
    score.setScore(1000);  // room for the penalties' pop-ups
    const float floor = rowsTop();
    EXPECT_NEAR(floor, CardLook::kRowsTop, 0.5f);

    tap(card().cellAt(4, 1)->object());  // 20, not called: a -50 from the bottom row
    step();
    ASSERT_EQ(popups().size(), 1u);
    // It shows in its cell's column, just above the card.
    const float column = rectOf(card().cellAt(4, 1)->object()).center().x;
    EXPECT_NEAR(rectOf(*popups().front()).center().x, column, 1);
    EXPECT_GT(followPopups(floor), 40);

    tap(card()._bingoButton->object());  // a bad claim's -250 from the bottom bar
    step();
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_GT(followPopups(floor), 40);
    EXPECT_EQ(score.finalscore, -300);  // both landed, as they always do
}

TEST_F(PlumoraSceneLookTest, BannersCountdownAndToastsNeverCoverACell) {
    load();
    ASSERT_TRUE(runToGo());
    std::vector<engine::Rect> cellRects;
    for (CardNumberView* cell : cells())
        cellRects.push_back(rectOf(cell->object()));
    for (const char* name :
         {"OneMinuteWarning", "ThirtySecondsWarning", "FinalCountdown", "FreeDaubPanel",
          "BonusDaubPanel", "TimeBonus", "BadBingoPanel", "BingoBallsTubeView"}) {
        const engine::SceneObject* o = named(name);
        ASSERT_NE(o, nullptr) << name;
        const engine::Rect r = rectOf(*o);
        for (const engine::Rect& cell : cellRects)
            EXPECT_FALSE(overlaps(r, cell))
                << name << " over the cell at " << cell.x << "," << cell.y;
    }
}

// Pop-ups cut by the window's right edge, landing over the header's texts or stacked on each
// other cannot be read: each rises clear of the others, whole, and lands under the header.
TEST_F(PlumoraSceneLookTest, PopupsInARowRiseApartWholeInsideTheWindowAndLandUnderTheHeader) {
    load();
    ASSERT_TRUE(runToGo());
    Scoremanager& score = *Scoremanager::instance;
    const engine::Rect header = rectOf(*named("TopBar"));
    const engine::Rect canvas{0, 0, 1080, 1920};
    // Three from the rightmost column and two from the bingo button, a frame apart.
    engine::RectTransform& right = *card().cellAt(2, 4)->object().get<engine::RectTransform>();
    engine::RectTransform& bingo = *card()._bingoButton->object().get<engine::RectTransform>();
    for (engine::RectTransform* origin : {&right, &right, &bingo, &right, &bingo}) {
        score.AddScore(250, *origin);
        step();
    }
    runFor(Scoremanager::kRise_s - 5.0 / 60);  // the last one's rise is over: all are up
    std::vector<engine::Rect> risen;
    for (engine::SceneObject* p : popups())
        risen.push_back(rectOf(*p));
    ASSERT_EQ(risen.size(), 5u);
    for (size_t i = 0; i < risen.size(); ++i) {
        for (size_t j = i + 1; j < risen.size(); ++j)
            EXPECT_FALSE(overlaps(risen[i], risen[j])) << "pop-ups " << i << " and " << j;
    }
    for (int frame = 0; frame < 120 && !popups().empty(); ++frame) {
        for (engine::SceneObject* p : popups()) {
            const engine::Rect r = rectOf(*p);
            EXPECT_GE(r.x, canvas.x) << "frame " << frame;
            EXPECT_LE(r.x + r.width, canvas.x + canvas.width) << "frame " << frame;
            EXPECT_LE(r.y + r.height, header.y + 0.5f) << "frame " << frame << ": over the header";
        }
        step();
    }
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(score.finalscore, 5 * 250);
}

// A warning over an open power-up panel hides the panel's countdown and instructions.
TEST_F(PlumoraSceneLookTest, TheThirtySecondWarningStepsOffAnOpenBonusDaubPanel) {
    platform.setConstant(0.5f);  // every power-up a bonus daub
    load();
    ASSERT_TRUE(runToGo());
    powerups::instance->SetStamina(1);
    step();
    powerups::instance->bonusdaub();
    runFor(1);
    timereffect::instance->timeRemaining = 29.8f;  // the clock is held: the warning still fires
    runFor(1.5);
    const engine::SceneObject& warning = *named("ThirtySecondsWarning");
    ASSERT_TRUE(warning.activeInHierarchy());
    EXPECT_FALSE(overlaps(rectOf(warning), rectOf(*named("BonusDaubPanel"))));
    EXPECT_FALSE(overlaps(rectOf(warning), rectOf(*named("TopBar"))));
    // Closed, the warnings are back over the board.
    powerups::instance->closebinusdaub();
    runFor(1);
    EXPECT_TRUE(overlaps(rectOf(*named("FinalCountdown")), rectOf(*named("CalledNumbers"))));
}

// The meter tells what its next fill brings, and a power-up lost untaken says so.
TEST_F(PlumoraSceneLookTest, TheMetersHintSaysWhatComesAndWhenOneIsReplacedUntaken) {
    platform.setConstant(0.1f);  // every power-up a free daub
    load();
    ASSERT_TRUE(runToGo());
    const engine::Label& hint = *named("BottomBar")->findChild("Hint")->get<engine::Label>();
    EXPECT_EQ(hint.text(), "Coming at 100%:\nFREE DAUB");
    powerups::instance->SetStamina(1);
    step(2);
    EXPECT_EQ(hint.text(), "Take it now: the\nnext replaces it");
    powerups::instance->SetStamina(1);  // full again, the free daub untaken
    step(2);
    EXPECT_EQ(hint.text(), "FREE DAUB lost:\nreplaced untaken");
    runFor(3);
    EXPECT_EQ(hint.text(), "Take it now: the\nnext replaces it");
    engine.input().keyDown(engine::Key::Digit1);  // taken: the hint is back on what comes
    step(2);
    EXPECT_EQ(hint.text(), "Coming at 100%:\nFREE DAUB");
}

// A free daub's mark looked like any mark: it shows a small star beside its number, which it
// keeps, until a claim daubs the cell with the big star.
TEST_F(PlumoraSceneLookTest, AFreeDaubsMarkShowsASmallStarAndKeepsItsNumber) {
    platform.setConstant(0.1f);  // every power-up a free daub
    load();
    ASSERT_TRUE(runToGo());
    takeOfferedPowerup();
    step(2);
    ASSERT_TRUE(powerups::instance->isfreedaub);
    CardNumberView& cell = *card().cellAt(4, 4);
    ASSERT_TRUE(cell.freeDaubStar);
    EXPECT_FALSE(cell.freeDaubStar->object().activeSelf());
    tap(cell.object());
    step(2);
    ASSERT_TRUE(cell._marked);
    EXPECT_TRUE(cell.freeDaubStar->object().activeInHierarchy());
    EXPECT_TRUE(cell._text->object().activeInHierarchy());
    const CardNumberView& plain = *card().cellAt(0, 0);
    EXPECT_FALSE(plain.freeDaubStar->object().activeSelf());
    cell.daubbed = true;
    cell.Daub();
    EXPECT_FALSE(cell.freeDaubStar->object().activeSelf());
    EXPECT_TRUE(cell.star->object().activeSelf());
}

// The tutorial left out what a wrong mark and a claim without a line cost, that a claim pays
// for the time left and that a power-up waits only for the next; and its captions were under
// 12 px in a 540 px window.
TEST_F(PlumoraSceneLookTest, TheTutorialTellsWhatMarksAndClaimsCostInLargeEnoughWordsInsideIt) {
    load({}, true);
    step();
    engine::SceneObject& panel = *named("TutorialPanel");
    const engine::Rect inside = rectOf(panel);
    std::vector<engine::SceneObject*> all;
    everyObject(panel, all);
    std::string words;
    for (engine::SceneObject* o : all) {
        const engine::Label* text = o->get<engine::Label>();
        if (text == nullptr || text->text().empty()) continue;
        words += text->text() + "\n";
        EXPECT_GE(text->fontSize * o->lossyScale().y, 33) << text->text();
        const engine::Rect r = rectOf(*o);
        EXPECT_TRUE(r.x >= inside.x && r.x + r.width <= inside.x + inside.width &&
                    r.y >= inside.y && r.y + r.height <= inside.y + inside.height)
            << text->text();
    }
    for (const char* told : {"not called", "50", "-250", "time left", "replaces"})
        EXPECT_NE(words.find(told), std::string::npos) << told;
}

// The in-match panel's buttons sat below its card, over the card's cells.
TEST_F(PlumoraSceneLookTest, TheSettingsPanelHoldsEveryControlInsideItsCard) {
    load();
    ASSERT_TRUE(runToGo());
    engine::SceneObject& panel = *scene().find("SettingsCanvas")->findChild("SettingsPanel");
    panel.setActive(true);
    runFor(1);
    const engine::Rect card = rectOf(*panel.findChild("Card"));
    int controls = 0;
    std::vector<engine::SceneObject*> inside;
    everyObject(panel, inside);
    for (engine::SceneObject* o : inside) {
        if (o->get<engine::Button>() == nullptr && o->get<engine::Label>() == nullptr) continue;
        const engine::Rect r = rectOf(*o);
        ++controls;
        EXPECT_GE(r.x, card.x) << o->name();
        EXPECT_GE(r.y, card.y) << o->name();
        EXPECT_LE(r.x + r.width, card.x + card.width) << o->name();
        EXPECT_LE(r.y + r.height, card.y + card.height) << o->name();
    }
    EXPECT_GT(controls, 12);
}

}  // namespace
}  // namespace game
