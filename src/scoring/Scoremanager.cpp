#include "scoring/Scoremanager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "scoring/PopupPlaces.h"

namespace game {
namespace {

template <class T>
T& partOf(engine::SceneObject& popup) {
    // The template is usually built hidden: look below it whatever its state.
    T* part = popup.getInChildren<T>(true);
    if (part == nullptr) throw std::runtime_error("The score pop-up template is incomplete");
    return *part;
}

std::int32_t SaturatedScore(std::int64_t total) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(total > kMax ? kMax : total);
}

}  // namespace

void Scoremanager::onCreate() {
    instance = this;
    engine().clock().setTargetFrameRate(60);
    idlePopups_.reserve(kPopupsKept);
}

engine::SceneObject& Scoremanager::takePopup() {
    while (!idlePopups_.empty()) {
        const engine::Ref<engine::SceneObject> popup = idlePopups_.back();
        idlePopups_.pop_back();
        if (!popup) continue;  // destroyed while it waited (its canvas went)
        // A fresh copy would be the canvas's last child: drawn over everything made before it.
        if (popup->parent() != CanvasObject.get()) popup->setParent(CanvasObject.get(), false);
        popup->setAsLastSibling();
        return *popup;
    }
    return object().scene().instantiate(scoretext, CanvasObject.get(), false);
}

void Scoremanager::returnPopup(engine::SceneObject& popup) {
    if (idlePopups_.size() >= kPopupsKept) {
        popup.scene().destroy(popup);
        return;
    }
    std::erase_if(shown_, [&](const Shown& s) { return !s.popup || s.popup.get() == &popup; });
    // Whatever of its flight is still running must not move it once it is reused.
    engine().tweens().kill(popup.life().get());
    engine().tweens().kill(partOf<engine::CanvasGroup>(popup).life().get());
    popup.setActive(false);
    idlePopups_.emplace_back(popup);
}

void Scoremanager::AddScore(std::int32_t amount, engine::RectTransform& origin, ScoreKind kind) {
    const std::int64_t total = static_cast<std::int64_t>(_score) + amount;
    if (total < 0) {
        engine::Log::info("Score will Be Minus");
        Scored.raise({kind, 0, _score});
        return;
    }
    const std::int32_t before = _score;
    // The score stops at the largest it can hold instead of wrapping to a negative one.
    _score = SaturatedScore(total);
    engine::Log::info("Add Score");
    Tally(kind, amount);
    Scored.raise({kind, _score - before, _score});
    if (amount == 0) return;

    engine::SceneObject& copy = takePopup();
    engine::Label& label = partOf<engine::Label>(copy);
    if (amount < 0) {
        label.setText(std::to_string(amount));
        label.color = minuscolor;
    } else {
        label.setText("+" + std::to_string(amount));
        label.color = pluscolor;
    }

    // It starts above the card in the column it was earned in; with reduced motion it stays
    // there, fading in and out, and never flies (nor covers the score it joins).
    const bool still = engine().tweens().motionReduced();
    copy.setPosition(origin.object().position());
    Place(copy, still ? 0.0f : kPopupOffset);
    const float y0 = copy.localPosition().y;
    // The drop comes first in tween order, so the rise starts from where the drop left it.
    // Reduced motion keeps it where it is; the score lands as it would, on the same frame.
    engine::tweenLocalY(copy, y0 - kPopupOffset, kDrop_s)
        .whenMotionReduced(engine::ReducedMotion::LeaveAlone);
    engine::CanvasGroup& group = partOf<engine::CanvasGroup>(copy);
    group.alpha = 0;
    copy.setActive(true);
    engine::tweenAlpha(group, 1, kRise_s).ease(engine::Ease::OutQuad);
    // The pop-up's tweens die with it; the manager may die first only with its scene.
    const engine::Ref<Scoremanager> self(this);
    const engine::Ref<engine::SceneObject> popup(copy);
    engine::tweenLocalY(copy, y0 + kPopupOffset, kRise_s)
        .ease(engine::Ease::OutBack)
        .whenMotionReduced(engine::ReducedMotion::LeaveAlone)
        .onComplete([self, popup, amount] {
            if (self && popup) self->MoveScore(*popup, amount);
        });
}

void Scoremanager::Tally(ScoreKind kind, std::int32_t amount) {
    if (amount < 0) penalties += amount;  // whatever its kind: a penalty is never mark points
    if (amount <= 0) return;
    switch (kind) {
        case ScoreKind::PowerUp:
            powerupscore += amount;
            gamescore += amount;
            break;
        case ScoreKind::Mark:
            gamescore += amount;
            break;
        case ScoreKind::Claim:
            bingoscore += amount;
            break;
        case ScoreKind::WrongMark:
        case ScoreKind::BadClaim:
        case ScoreKind::Other:
            break;
    }
}

void Scoremanager::Place(engine::SceneObject& popup, float rise) {
    const engine::RectTransform* rect = popup.get<engine::RectTransform>();
    const engine::RectTransform* canvas =
        CanvasObject ? CanvasObject->get<engine::RectTransform>() : nullptr;
    if (rect == nullptr) return;
    const float scale = popup.parent() != nullptr ? popup.parent()->lossyScale().y : 1.0f;
    engine::Rect riseEnd = rect->worldRect();
    riseEnd.y += rise * scale;

    PopupPlaces::Bounds bounds;
    const float gap = PopupPlaces::kGap * scale;
    if (canvas != nullptr) {
        const engine::Rect area = canvas->worldRect();
        bounds.area = {area.x + gap, area.y + gap, area.width - 2 * gap, area.height - 2 * gap};
    } else {
        bounds.area = {riseEnd.x - 1e6f, riseEnd.y - 1e6f, 2e6f, 2e6f};
    }
    if (const engine::RectTransform* header = keepBelow.get()) {
        const float top = header->worldRect().y - gap;
        bounds.area.height = std::min(bounds.area.height, top - bounds.area.y);
    }
    // The rise starts `rise` below the start: its lowest edge must clear the floor's top.
    bounds.floor = bounds.area.y;
    if (const engine::RectTransform* floor = keepAbove.get()) {
        const engine::Rect below = floor->worldRect();
        bounds.floor = below.y + below.height + 2 * rise * scale;
    }

    std::vector<engine::Rect> showing;
    std::erase_if(shown_, [](const Shown& s) { return !s.popup || !s.popup->activeSelf(); });
    for (const Shown& s : shown_) {
        if (s.landing < 0) showing.push_back(s.riseEnd);
    }
    const engine::Vec2 by = PopupPlaces::clearRise(riseEnd, bounds, showing);
    engine::Vec3 at = popup.position();
    popup.setPosition({at.x + by.x, at.y + by.y, at.z});
    riseEnd.x += by.x;
    riseEnd.y += by.y;
    shown_.push_back({engine::Ref<engine::SceneObject>(popup), riseEnd});
}

engine::Vec3 Scoremanager::LandingFor(engine::SceneObject& popup, engine::Vec3 panel) {
    std::vector<int> taken;
    Shown* mine = nullptr;
    for (Shown& s : shown_) {
        if (s.popup.get() == &popup) {
            mine = &s;
        } else if (s.popup && s.landing >= 0) {
            taken.push_back(s.landing);
        }
    }
    const int place = PopupPlaces::freeLanding(taken);
    if (mine != nullptr) mine->landing = place;
    const engine::RectTransform* rect = popup.get<engine::RectTransform>();
    const float pitch = (rect ? rect->sizeDelta.y : 0) + PopupPlaces::kGap;
    return {panel.x, panel.y - static_cast<float>(place) * pitch, panel.z};
}

void Scoremanager::MoveScore(engine::SceneObject& scoretextcopy, std::int32_t amount) {
    // Screen conversions are the identity on the overlay canvas: the panel's world position is
    // the screen point, made local to the canvas rectangle.
    engine::SceneObject& canvas = *CanvasObject;
    const engine::Vec3 screen = scorepanel->object().position();
    const engine::Vec3 local =
        LandingFor(scoretextcopy, engine::divide(screen - canvas.position(), canvas.lossyScale()));
    // Already the canvas's child: re-attaching would only move it to the end of the drawing order.
    if (scoretextcopy.parent() != &canvas) scoretextcopy.setParent(&canvas, true);
    const engine::Ref<Scoremanager> self(this);
    const engine::Ref<engine::SceneObject> popup(scoretextcopy);
    engine::tweenLocalPosition(scoretextcopy, {local.x, local.y, 0}, kFlight_s)
        .ease(engine::Ease::OutQuad)
        .whenMotionReduced(engine::ReducedMotion::LeaveAlone)
        .onComplete([self, popup, amount] {
            if (self && popup) self->hidescoreandincrease(*popup, amount);
        });
}

void Scoremanager::hidescoreandincrease(engine::SceneObject& scoretextcopy, std::int32_t amount) {
    engine::tweenLocalX(scoretextcopy, scoretextcopy.localPosition().x + kPopupOffset, kFade_s)
        .whenMotionReduced(engine::ReducedMotion::LeaveAlone);
    const engine::Ref<Scoremanager> self(this);
    const engine::Ref<engine::SceneObject> popup(scoretextcopy);
    engine::tweenAlpha(partOf<engine::CanvasGroup>(scoretextcopy), 0, kFade_s)
        .ease(engine::Ease::OutQuad)
        .onComplete([self, popup] {
            if (!popup) return;
            if (self) {
                self->returnPopup(*popup);
            } else {
                popup->scene().destroy(*popup);
            }
        });

    finalscore = SaturatedScore(static_cast<std::int64_t>(finalscore) + amount);

    // Starts from whatever the label reads when the count starts; ends on this moment's total.
    engine::Label* label = &*scoreText;
    engine::tweenInt(
        label->life(), [label] { return std::stoi(label->text()); },
        [label](int value) { label->setText(std::to_string(value)); }, finalscore, kCount_s,
        engine())
        .ease(engine::Ease::OutCubic);
}

}  // namespace game
