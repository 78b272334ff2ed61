// The bot keeps the summary's button once found: a button taken away or hidden after that must
// send it looking again, so it presses the one the summary shows now.
#include "app/bots/MatchBot.h"

#include <gtest/gtest.h>

#include <ostream>

#include "app/replay/HeadlessMatch.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

enum class Replaced { Destroyed, Hidden };
void PrintTo(Replaced replaced, std::ostream* os) {
    *os << (replaced == Replaced::Destroyed ? "Destroyed" : "Hidden");
}

class MatchBotSummaryTest : public ::testing::TestWithParam<Replaced> {};

TEST_P(MatchBotSummaryTest, PressesTheSummaryButtonShownNow) {
    engine::CaptureLog log;
    HeadlessMatch match({.seed = 6}, {}, {.matchTime_s = 5});
    engine::Scene& scene = match.engine().scene();
    auto& bot = scene.create({.name = "MatchBot"}).add<MatchBot>();
    bot.profile = *BotProfile::named("fast");
    const auto summaryUp = [&] { return scene.find("ScoreSummary") != nullptr; };
    long frames = 0;
    while (!summaryUp() && frames < 3000)
        match.playToEnd(++frames);
    ASSERT_TRUE(summaryUp());
    engine::Button* old = scene.find("ScoreSummary")->getInChildren<engine::Button>();
    ASSERT_NE(old, nullptr);
    // The button grows in at the end of the tally: the bot has found it and waits for it to
    // reach its size before pressing.
    while (old->object().localScale().x == 0 && frames < 6000)
        match.playToEnd(++frames);
    ASSERT_LT(old->object().localScale().x, 1);
    engine::SceneObject& face = old->object();
    const auto* faceRect = face.get<engine::RectTransform>();

    engine::SceneObject& fresh = scene.create({.name = "FreshButton", .parent = face.parent()});
    auto& rect = fresh.add<engine::RectTransform>();
    rect.anchorMin = faceRect->anchorMin;
    rect.anchorMax = faceRect->anchorMax;
    rect.pivot = faceRect->pivot;
    rect.sizeDelta = faceRect->sizeDelta;
    // Beside the old one, so a press at the old place would miss it.
    rect.setAnchoredPosition(faceRect->anchoredPosition() - engine::Vec2{0, faceRect->sizeDelta.y});
    fresh.add<engine::Image>();
    bool pressed = false;
    fresh.add<engine::Button>().onClick.subscribe(&pressed, [&pressed] { pressed = true; });
    if (GetParam() == Replaced::Destroyed) {
        scene.destroy(face);
    } else {
        face.setActive(false);
    }

    while (!pressed && frames < 6000)
        match.playToEnd(++frames);
    EXPECT_TRUE(pressed);
}

INSTANTIATE_TEST_SUITE_P(Replaced, MatchBotSummaryTest,
                         ::testing::Values(Replaced::Destroyed, Replaced::Hidden),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace game
