// The ball pick of BingoCardView: the bonus daub's offer of up to four unmarked cells as balls.
#include <algorithm>
#include <memory>
#include <string>

#include "card/BingoCardView.h"
#include "card/bingoballscript.h"
#include "displays/BingoBallsTubeView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "scoring/Scoremanager.h"
#include "scoring/powerups.h"

namespace game {
namespace {

// Matches the four target places ActivateSuperpower collects; a fifth ball would get the zero
// vector from GetNextTargetPosition.
constexpr std::size_t kMaxOffered = 4;
constexpr float kTubeFade_s = 0.3f;
// Ball i starts i times 0.1 s late and takes 0.2 s, so the fourth is in 0.3 + 0.2 = 0.5 s after
// the offer opens.
constexpr float kPopIn_s = 0.2f, kPopInGap_s = 0.1f;
constexpr float kPickReward = 0.2f;
constexpr std::int32_t kPickPoints = 50;

// The walk starts at the object itself, so its own canvas wins over a parent's; null when there is
// none up to the root.
engine::SceneObject* NearestCanvas(engine::SceneObject& from) {
    for (engine::SceneObject* o = &from; o != nullptr; o = o->parent()) {
        if (o->get<engine::Canvas>() != nullptr) return o;
    }
    return nullptr;
}

}  // namespace

// One activation's state; its balls' callbacks hold it, so a later activation never counts an
// earlier one's balls.
struct BingoCardView::Superpower {
    std::vector<engine::Ref<CardNumberView>> selectedViews;
    std::size_t completedAnimations = 0;
    // Set by the first accepted click, so a second ball clicked before the balls are destroyed
    // marks nothing.
    bool picked = false;
};

void BingoCardView::ActivateSuperpower() {
    _offeredNumbers.clear();
    if (_bingoButton) _bingoButton->object().setActive(false);
    engine::SceneObject* canvas = NearestCanvas(object());
    FadeTube(0);

    // Refilled in row-major order before the shuffle, so equal marks and equal stream draws lead
    // to the same offer.
    undaubbedViews.clear();
    ForEachNumber([this](CardNumberView& cell) {
        if (!cell._marked) undaubbedViews.emplace_back(&cell);
    });
    const std::size_t count = std::min(undaubbedViews.size(), kMaxOffered);
    // A full card undoes the preparation at once: the button comes back, the tube fades in again
    // and the bonus daub is closed. Returning before the shuffle also leaves the match stream
    // untouched.
    if (count == 0) {
        engine::Log::warning("Not enough undaubbed views for the superpower.");
        if (BingoBallsTubeView* tube = BingoBallsTubeView::instance.get();
            tube != nullptr && tube->_bingoBallViewsQueue) {
            tube->_bingoBallViewsQueue->Unpause();
        }
        DeactivateSuperpower();
        if (powerups* meter = powerups::instance.get()) meter->closebinusdaub();
        return;
    }

    std::vector<engine::Vec3> places;
    for (const engine::Ref<engine::RectTransform>& target :
         {targetPosition1, targetPosition2, targetPosition3, targetPosition4}) {
        // An unset target still takes its slot, so the later balls keep their own places.
        places.push_back(target ? target->object().position() : engine::Vec3{});
    }
    InitializeShuffledIndexes();

    auto pick = std::make_shared<Superpower>();
    _superpower = pick;
    for (std::size_t i = 0; i < count; ++i) {
        // The shuffled indexes point into undaubbedViews: if the first is 7, the eighth unmarked
        // cell is offered first.
        pick->selectedViews.push_back(undaubbedViews[static_cast<std::size_t>(shuffledIndexes[i])]);
    }

    engine::Scene& scene = object().scene();
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Ref<CardNumberView> view = pick->selectedViews[i];
        engine::SceneObject& ball = scene.instantiate(bingoBallPrefab, canvas, false);
        if (ball.get<engine::RectTransform>() != nullptr) {
            ball.setPosition(GetNextTargetPosition(places));
            ball.setLocalScale({0, 0, 0});
            // The tween's callback holds the card through a reference it can test instead of a
            // bare this.
            const engine::Ref<BingoCardView> self(this);
            engine::tweenScaleOrFade(ball, 1, kPopIn_s)
                .delay(static_cast<float>(i) * kPopInGap_s)
                .ease(engine::Ease::OutExpo)
                .onComplete([pick, self] {
                    // The game pauses once the last ball is in, unless a pick on this very frame
                    // (its balls go at the frame's end) has closed the offer already.
                    if (++pick->completedAnimations < pick->selectedViews.size()) return;
                    // Zero stops the game clock; CardNumberView::Daub is one place that sets the
                    // speed again.
                    if (self && self->_superpower == pick) self->engine().clock().setTimeScale(0);
                });
        }
        if (auto* script = ball.get<bingoballscript>()) {
            script->SetNumberAndLetter(view ? view->_number : 0);
            if (auto* button = ball.get<engine::Button>()) {
                // Capturing pick ties the click to this offer: OnBingoBallClicked compares it with
                // _superpower and ignores a ball of an older one.
                button->onClick.subscribeOwned(
                    *this, [this, pick, view] { OnBingoBallClicked(pick, view); });
            }
        }
        const std::int32_t number = view ? view->_number : 0;
        _offeredNumbers.push_back(number);
        engine::Log::info(std::to_string(number));
    }
}

void BingoCardView::OnBingoBallClicked(const std::shared_ptr<Superpower>& pick,
                                       const engine::Ref<CardNumberView>& selectedView) {
    // One pick per offer, and none once the offer is gone.
    if (pick->picked || pick != _superpower || !selectedView) return;
    // Set before ForceMark, whose Marked event runs listeners: a click coming from there finds the
    // offer already spent.
    pick->picked = true;
    CardNumberView& cell = *selectedView;
    cell.ForceMark();
    DeactivateSuperpower();
    powerups* meter = powerups::instance.get();
    if (meter != nullptr) meter->closebinusdaub();
    if (Scoremanager* score = Scoremanager::instance.get()) {
        // The points are shown from the cell's rectangle, so a cell without one adds no score.
        if (auto* rect = cell.object().get<engine::RectTransform>())
            score->AddScore(kPickPoints, *rect, ScoreKind::PowerUp);
    }
    if (meter != nullptr) {
        // A full meter is 1. From 0.9 the pick gives 1.1, which is set at once; from 0.5 it gives
        // 0.7, which is tweened.
        const float t = meter->Stamina + kPickReward;
        if (t >= 1) {
            meter->SetStamina(t);
        } else {
            meter->TweenStamina(t, kMeterTween_s);
        }
    }
    // Raised last, so listeners find the cell marked and the offer closed.
    BallPicked.raise(cell._number);
}

// Also serves when no offer is open. The offer is dropped first, so a pop-in finishing afterwards
// no longer pauses the game. Balls are found by tag in the whole scene, not through the offer.
void BingoCardView::DeactivateSuperpower() {
    _superpower.reset();
    if (_bingoButton) _bingoButton->object().setActive(true);
    engine::Scene& scene = object().scene();
    for (engine::SceneObject* ball : scene.findAllWithTag(bingoballscript::kTag))
        scene.destroy(*ball);
    FadeTube(1);
}

std::vector<std::int32_t> BingoCardView::OfferedNumbers() const {
    // The list stays after the offer closes; the next ActivateSuperpower clears it.
    return _offeredNumbers;
}

// Removes the place it returns from the caller's list, so successive calls hand out successive
// places.
engine::Vec3 BingoCardView::GetNextTargetPosition(std::vector<engine::Vec3>& targetPositions) {
    if (targetPositions.empty()) return {};
    const engine::Vec3 next = targetPositions.front();
    targetPositions.erase(targetPositions.begin());
    return next;
}

void BingoCardView::FadeTube(float to) {
    // Looked up by name on each call; without the tube or its canvas group nothing fades.
    bingoBallsTubeViewObject = object().scene().find("BingoBallsTubeView");
    if (!bingoBallsTubeViewObject) return;
    if (auto* group = bingoBallsTubeViewObject->get<engine::CanvasGroup>())
        engine::tweenAlpha(*group, to, kTubeFade_s);
}

}  // namespace game
