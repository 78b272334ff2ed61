/*
 * Builds the objects the match clock drives and wires them to it. buildMatchClock puts the time
 * label under the caller's parent, lays out the warnings, countdown, banner and trophy on an
 * overlay canvas, builds the score summary, then points a timereffect on the overlay at them. Two
 * components keep the look in step from their onUpdate: NoticePlace shifts the node the warnings
 * and countdown share, and PictureCaption copies a picture's alpha and sprite to its text. The
 * countdown sprites are painted once, and their addresses link each picture to its numeral.
 */
#include "scenes/TimerTemplates.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpritePainter.h"
#include "scenes/Art.h"
#include "scenes/BuilderNames.h"
#include "scenes/MatchArt.h"
#include "scenes/SceneKit.h"
#include "scenes/SummaryTemplates.h"
#include "scoring/Scoremanager.h"
#include "scoring/timereffect.h"
#include "summary/Scoresummury.h"

namespace game {
namespace {

using namespace builder;

constexpr Color kLowTime = Color::hex(0xFF5A5F);
constexpr int kCountdownPictures = 10;  // "10" down to "1"
// Warnings and the final countdown sit over the called-numbers board, never over the card;
// while a power-up holds the board they move, smaller, to the ball tube's band, which the
// power-ups hide.
constexpr Vec2 kWarningsOverBoard{540, 1350};
constexpr Vec2 kNoticesSize{780, 320};
constexpr Vec2 kWarningsOverTube{540, 1647};
constexpr float kWarningsOverTubeScale = 0.62f;

// Moves the clock's notices off the power-ups' panels and pictures while one shows, so that
// neither hides the other's text.
class NoticePlace : public engine::Component {
  public:
    std::vector<engine::Ref<SceneObject>> panels;

  protected:
    void onUpdate() override {
        // A panel holds the board only while it exists, is active, is not shrunk to nothing and is
        // not faded out; the scale test matters for a picture left active at scale 0.
        const bool held = std::any_of(panels.begin(), panels.end(), [](const auto& p) {
            return p && p->activeInHierarchy() && p->localScale().x > 0.01f && visible(*p);
        });
        if (held == held_) return;
        held_ = held;
        // The size stays the same and the scale does the shrinking, so the children keep their
        // layout: 780 by 320 shows as about 484 by 198.
        object().get<engine::RectTransform>()->place(
            {0, 0}, held ? kWarningsOverTube : kWarningsOverBoard, kNoticesSize);
        const float scale = held ? kWarningsOverTubeScale : 1.0f;
        object().setLocalScale({scale, scale, 1});
    }

  private:
    static bool visible(const SceneObject& o) {
        if (const auto* group = o.get<engine::CanvasGroup>()) return group->alpha > 0.01f;
        const auto* picture = o.get<Image>();
        return picture == nullptr || picture->color.a > 0.01f;
    }
    // Starts false to match kWarningsOverBoard, where buildMatchClock creates the node; otherwise
    // the first update could skip a needed move.
    bool held_ = false;
};

// A picture's caption: it fades with the picture's alpha (the clock fades only the picture) and,
// for the countdown, reads the numeral of whichever picture is showing.
class PictureCaption : public engine::Component {
  public:
    Image* picture = nullptr;
    Label* caption = nullptr;
    float captionAlpha = 1;
    // Keyed by sprite address, so the sprites must outlive this component. Left empty for a
    // caption whose text is fixed.
    std::vector<std::pair<const engine::Sprite*, std::string>> texts;

  protected:
    void onUpdate() override {
        caption->color.a = picture->color.a * captionAlpha;
        const engine::Sprite* showing = picture->sprite.get();
        // The text is set only when the sprite changes; a sprite missing from the list leaves the
        // previous text.
        if (texts.empty() || showing == shown_) return;
        shown_ = showing;
        for (const auto& [sprite, text] : texts) {
            if (sprite == showing) caption->setText(text);
        }
    }

  private:
    const engine::Sprite* shown_ = nullptr;
};

// The centre is measured from the picture's bottom-left corner. Both pointers are set here because
// PictureCaption uses them unchecked in its update.
Label& caption(Image& picture, std::string text, Vec2 centre, Vec2 size, float fontSize,
               Color color) {
    Label& l = label(picture.object(), std::move(text), centre, size, fontSize, color);
    auto& follow = picture.object().add<PictureCaption>();
    follow.picture = &picture;
    follow.caption = &l;
    follow.captionAlpha = color.a;
    return l;
}

// The final countdown's pictures: a disc per second, gold turning to red toward the end.
const std::vector<engine::SpriteRef>& countdownPictures() {
    // Painted on the first call and kept for the program's life, so later matches reuse the same
    // sprites and their addresses stay valid as caption keys.
    static const std::vector<engine::SpriteRef> pictures = [] {
        std::vector<engine::SpriteRef> made;
        constexpr int kSize = 320;
        constexpr float s = kSize, r = s * 0.42f;
        const Vec2 c{s / 2, s / 2};
        for (int i = 0; i < kCountdownPictures; ++i) {
            // Runs from 0 for "10" to 1 for "1": "7" is i = 3, so t = 3/9 and its disc is a third
            // of the way to red. Needs at least two pictures, or it divides by zero.
            const float t = static_cast<float>(i) / (kCountdownPictures - 1);
            const Color base{engine::lerp(MatchLook::kGold.r, kLowTime.r, t),
                             engine::lerp(MatchLook::kGold.g, kLowTime.g, t),
                             engine::lerp(MatchLook::kGold.b, kLowTime.b, t), 1};
            const Color deep{base.r * 0.6f, base.g * 0.6f, base.b * 0.6f, 1};
            engine::SpritePainter p(kSize, kSize);
            p.circle(c + Vec2{0, s * 0.03f}, r, engine::Paint::solid(Color{0, 0, 0, 0.4f}),
                     s * 0.06f);
            p.circle(c, r,
                     engine::Paint::radial(base, deep, c + Vec2{-r * 0.3f, -r * 0.35f}, r * 1.6f));
            p.ring(c, r - s * 0.02f, s * 0.03f, engine::Paint::solid(Color{1, 1, 1, 0.7f}), 1.5f);
            made.push_back(p.finish("countdown/" + std::to_string(kCountdownPictures - i)));
        }
        return made;
    }();
    return pictures;
}

}  // namespace

MatchClock buildMatchClock(engine::Scene& scene, engine::SceneObject& clockParent,
                           engine::Vec2 clockCentre, MatchClockSettings settings) {
    engine::Scene::Batch batch(scene);
    label(clockParent, "TIME LEFT", clockCentre + Vec2{0, 52}, {300, 40}, MatchLook::kSmallText,
          MatchLook::kCaption);
    Label& timeText = label(clockParent, timereffect::FormatTime(settings.timeRemaining_s),
                            clockCentre + Vec2{0, -2}, {320, 88}, 76);

    SceneObject& overlay = scene.create({.name = "timereffect"});
    overlay.add<engine::Canvas>().sortOrder = kTimerOverlaySortOrder;
    Art& art = Art::shared();

    SceneObject& notices = node(overlay, "Notices", kWarningsOverBoard, kNoticesSize);
    auto& place = notices.add<NoticePlace>();
    // The entries are dereferenced here, so none may be null; kept as Refs, those destroyed later
    // read as empty.
    for (SceneObject* panel : settings.keepClearOf)
        place.panels.emplace_back(*panel);
    const Vec2 middle = kNoticesSize * 0.5f;
    Image& onemin = image(notices, "OneMinuteWarning", middle, {780, 190}, art.panel(780, 190, 60),
                          MatchLook::kText, false);
    caption(onemin, "1 MINUTE LEFT", {390, 98}, {760, 110}, 76, MatchLook::kGold);
    Image& thirtysec = image(notices, "ThirtySecondsWarning", middle, {780, 190},
                             art.panel(780, 190, 60), MatchLook::kText, false);
    caption(thirtysec, "30 SECONDS LEFT", {390, 98}, {760, 110}, 72, kLowTime);

    const std::vector<engine::SpriteRef>& pictures = countdownPictures();
    Image& countdown =
        image(notices, "FinalCountdown", middle, {320, 320}, pictures[0], MatchLook::kText, false);
    caption(countdown, "10", {160, 166}, {320, 220}, 180, MatchLook::kText);
    // Added by the caption call just above. Index 0 pairs with "10" and index 9 with "1", the
    // order in which the pictures were painted.
    auto* numerals = countdown.object().get<PictureCaption>();
    for (size_t i = 0; i < pictures.size(); ++i) {
        numerals->texts.emplace_back(pictures[i].get(), std::to_string(pictures.size() - i));
    }

    // Hangs from the overlay rather than the notices node, so NoticePlace neither moves nor
    // shrinks it.
    Image& timeUp = image(overlay, "TimeUp", {540, 1010}, {920, 340}, art.panel(920, 340, 70),
                          MatchLook::kText, false);
    caption(timeUp, "TIME'S UP!", {460, 176}, {900, 200}, 124, kLowTime);

    Image& trophy = image(overlay, "WinTrophy", {540, 1080}, {440, 440}, art.badge(440),
                          MatchLook::kText, false);
    // The negative y puts the text below the trophy's bottom edge, and its 900 units spread evenly
    // past both sides of the 440-unit picture.
    caption(trophy, "CARD COMPLETE!", {220, -40}, {900, 110}, 80, MatchLook::kGold);

    SceneObject& summary =
        buildScoreSummary(scene, {.onReturned = std::move(settings.onSummaryDone)}).object();

    // The clock takes the player on its own object when it starts.
    overlay.add<engine::AudioSource>();
    engine::Resources& resources = scene.engine().audio().resources();
    auto& timer = overlay.add<timereffect>();
    timer.timeRemaining = settings.timeRemaining_s;
    timer.timeText = timeText;
    timer.timerimage = timeUp;
    timer.onemin = onemin;
    timer.thirtysec = thirtysec;
    timer.countdownobject = countdown;
    // Must be the same sprites the numerals were keyed by, or the caption would stop following the
    // countdown.
    timer.countdownImages = pictures;
    timer.timeup = resources.loadClip("Sounds/timeup");
    timer.countdown = resources.loadClip("Sounds/tick");
    timer.oneminaudio = resources.loadClip("Sounds/star");
    timer.threesec = resources.loadClip("Sounds/star");
    timer.scoresummury = summary;
    timer.wintrophy = trophy;
    timer.waringncolor = MatchLook::kGold;
    timer.dangercolor = kLowTime;
    return {timer, timeText, overlay, summary};
}

}  // namespace game
