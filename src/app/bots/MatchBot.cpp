#include "app/bots/MatchBot.h"

#include "card/BingoCardView.h"
#include "card/CardNumberView.h"
#include "displays/GeneratedNumbersManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scoring/Scoremanager.h"
#include "scoring/powerups.h"

namespace game {
namespace {

constexpr const char* kSummaryName = "ScoreSummary";
constexpr double kSummaryRead_s = 1.5;
constexpr const char* kSettingsCanvas = "SettingsCanvas";

}  // namespace

std::optional<BotProfile> BotProfile::named(const std::string& name) {
    if (name == "careful") return BotProfile{0.8f, 0.3f, 0, 0.6f};
    if (name == "fast") return BotProfile{0.3f, 0.12f, 0, 0.2f};
    if (name == "sloppy") return BotProfile{0.55f, 0.2f, 0.25f, 0.4f};
    return std::nullopt;
}

void MatchBot::onUpdate() {
    const double now = engine().clock().unscaledTime();
    if (resumeFromSettings(now)) return;
    const bool found = findCard();
    powerups_.setReaction(profile.reaction_s);
    if (powerups_.update(engine(), object().scene(), card_.get(), now) || !found) return;
    leaveSummary(now);
    watchBoard(now);
    claimWhenShown(now);
    tapDueCell(now);
}

bool MatchBot::resumeFromSettings(double now) {
    // The settings opened (the window lost focus): SAVE resumes, pressed as a player would once
    // the panel has grown, so a record of the match replays the pause exactly.
    if (!settingsLooked_) {
        settingsLooked_ = true;  // looked up once: the panel is built with the scene
        const engine::SceneObject* canvas = object().scene().find(kSettingsCanvas);
        engine::SceneObject* panel =
            canvas != nullptr ? canvas->findChild("SettingsPanel") : nullptr;
        engine::SceneObject* buttons = panel != nullptr ? panel->findChild("Buttons") : nullptr;
        settingsPanel_ = panel;
        settingsSave_ = buttons != nullptr ? buttons->findChild("SaveButton") : nullptr;
    }
    const engine::SceneObject* panel = settingsPanel_.get();
    const engine::SceneObject* save = settingsSave_.get();
    if (panel == nullptr || !panel->activeSelf()) return false;
    // The tutorial, opened over the panel, is closed first (the power-up player's job).
    const powerups* meter = powerups::instance.get();
    if (meter != nullptr && meter->tutopanel && meter->tutopanel->activeInHierarchy()) return false;
    if (save != nullptr && save->parent()->localScale().x >= 1 && now >= nextResume_) {
        nextResume_ = now + 0.5;
        engine().input().click(save->get<engine::RectTransform>()->worldCenter());
    }
    return true;
}

bool MatchBot::findCard() {
    if (card_ && board_) return true;
    // Looked up until the card exists (about a second into the match), then kept; looked up
    // again only once the scene has changed.
    engine::Scene& scene = object().scene();
    if (scene.changes() == searchedAt_) return false;
    searchedAt_ = scene.changes();
    if (!card_) {
        if (BingoCardView* card = scene.findObjectOfType<BingoCardView>()) {
            card_ = engine::Ref<BingoCardView>(card);
            card->WinBingoStated().subscribeOwned(*this, [this](auto&&...) { ++goodClaims_; });
        }
    }
    if (!board_) {
        if (GeneratedNumbersManager* board = scene.findObjectOfType<GeneratedNumbersManager>())
            board_ = engine::Ref<GeneratedNumbersManager>(board);
    }
    if (card_ && board_) seen_.fill(-1);
    return card_ && board_;
}

void MatchBot::watchBoard(double now) {
    const std::int32_t last = board_->LastGeneratedNumber();
    if (last == lastBall_) return;
    lastBall_ = last;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const CardNumberView* cell = card_->cellAt(row, column);
            if (cell == nullptr) continue;
            const std::int32_t n = cell->_number;
            if (seen_[n] < 0 && board_->CheckIfNumberWasGenerated(n)) seen_[n] = now;
        }
    }
    if (profile.wrongTapChance > 0 && random_.value() < profile.wrongTapChance)
        wrongTapAt_ = now + profile.reaction_s;
}

void MatchBot::tapDueCell(double now) {
    if (now < nextTap_) return;
    CardNumberView* due = nullptr;
    double dueSince = 0;
    std::array<CardNumberView*, 25> uncalled{};
    int uncalledCount = 0;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            CardNumberView* cell = card_->cellAt(row, column);
            if (cell == nullptr || cell->_marked) continue;
            const double since = seen_[cell->_number];
            if (since < 0) {
                uncalled[static_cast<std::size_t>(uncalledCount++)] = cell;
            } else if (now - since >= profile.reaction_s && (due == nullptr || since < dueSince)) {
                due = cell;
                dueSince = since;
            }
        }
    }
    if (wrongTapAt_ >= 0 && now >= wrongTapAt_ && uncalledCount > 0) {
        wrongTapAt_ = -1;
        ++wrongTaps_;
        tap(*uncalled[static_cast<std::size_t>(random_.range(0, uncalledCount))]);
        return;
    }
    if (due != nullptr) tap(*due);
}

void MatchBot::claimWhenShown(double now) {
    if (!card_->isbingoactive) {
        bingoSince_ = -1;
        return;
    }
    if (bingoSince_ < 0) bingoSince_ = now;
    if (now - bingoSince_ < profile.claimDelay_s || !card_->_bingoButton) return;
    bingoSince_ = -1;
    ++claims_;
    engine().input().click(
        card_->_bingoButton->object().get<engine::RectTransform>()->worldCenter());
}

void MatchBot::leaveSummary(double now) {
    // A glance at the screen now and then is enough: the summary stays up for many seconds.
    if (summarySince_ < 0) {
        if (++framesSinceSummaryLook_ < 30) return;
        framesSinceSummaryLook_ = 0;
        if (findSummary() == nullptr) return;
        summarySince_ = now;
    }
    const engine::SceneObject* summary = findSummary();
    if (summary == nullptr || now - summarySince_ < kSummaryRead_s) return;
    const Scoremanager* scores = Scoremanager::instance.get();
    if (scores != nullptr && scores->finalscore != scores->score()) return;  // still counting
    if (const auto* button = findSummaryButton(*summary)) {
        // The button comes in at the end of the tally; before that it has no size to tap.
        if (button->object().localScale().x < 1) return;
        summarySince_ = now + 1e9;  // once
        engine().input().click(button->object().get<engine::RectTransform>()->worldCenter());
    }
}

// The summary and its button are kept once found and looked up again only when they are gone
// or hidden: searching the scene every frame of the summary cost more than the bot's play.
engine::SceneObject* MatchBot::findSummary() {
    engine::SceneObject* summary = summary_.get();
    if (summary == nullptr || !summary->activeInHierarchy()) {
        summary = object().scene().find(kSummaryName);
        summary_ = summary;
    }
    return summary;
}

const engine::Button* MatchBot::findSummaryButton(const engine::SceneObject& summary) {
    const engine::Button* button = summaryButton_.get();
    if (button == nullptr || !button->object().activeInHierarchy() ||
        (&button->object() != &summary && !button->object().isDescendantOf(summary))) {
        button = summary.getInChildren<engine::Button>();
        summaryButton_ = button;
    }
    return button;
}

void MatchBot::tap(CardNumberView& cell) {
    ++taps_;
    nextTap_ = engine().clock().unscaledTime() + profile.tapGap_s;
    engine().input().click(cell.object().get<engine::RectTransform>()->worldCenter());
}

}  // namespace game
