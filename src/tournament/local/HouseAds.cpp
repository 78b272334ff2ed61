/*
 * Draws a house ad as a card over the scene and reports how its showing ended. present() builds
 * the card and adds a HouseAdCard component, which counts the seconds and enables the finishing
 * button when they have run out. The buttons lead through close() or skip() to end(), which
 * destroys the card and passes the result to finishShow(). The component holds plain pointers to
 * the labels, bar and button, which sit in the same object tree as the component itself.
 */
#include "tournament/local/HouseAds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tournament/local/PlatformScreen.h"

namespace tournament {

namespace {

constexpr engine::Color kShade{0.01f, 0.01f, 0.04f, 0.92f};
constexpr engine::Color kCard = engine::Color::hex(0x1E2350);
constexpr engine::Color kTeal = engine::Color::hex(0x009E73);
constexpr engine::Color kBlue = engine::Color::hex(0x0072B2);
constexpr engine::Color kTrack{0, 0, 0, 0.45f};
constexpr engine::Vec2 kCardSize{900, 1100};
constexpr engine::Vec2 kButtonSize{420, 150};

}  // namespace

// The card's clock and buttons. Counting happens in real time from the engine's clock.
class HouseAdCard : public engine::Component {
  public:
    // present() fills these fields right after adding the component. length_s must be above zero,
    // because onUpdate() divides by it to fill the bar; bar stays null for an interstitial.
    bool rewarded = false;
    float length_s = 0;
    engine::Label* counter = nullptr;
    engine::Image* bar = nullptr;
    engine::Button* finish = nullptr;  // close (interstitial) or claim (rewarded)
    engine::Label* finishText = nullptr;

  protected:
    // Rounds the remaining time up, so with a length of 5 s an elapsed 4.2 s still shows 1, and 0
    // appears only once the full time has passed. That first 0 enables the button; later frames
    // stop at the comparison with shown_.
    void onUpdate() override {
        elapsed_s_ += static_cast<float>(engine().clock().unscaledDeltaTime());
        if (bar != nullptr) bar->setFillAmount(std::min(1.0f, elapsed_s_ / length_s));
        // Texts change once a second, not every frame.
        const int left = static_cast<int>(std::ceil(std::max(0.0f, length_s - elapsed_s_)));
        if (left == shown_) return;
        shown_ = left;
        if (left > 0) {
            counter->setText((rewarded ? "Reward in " : "Close in ") + std::to_string(left));
            return;
        }
        counter->setText(rewarded ? "Reward ready" : "");
        finish->interactable = true;
        finishText->color.a = 1;
    }

  private:
    float elapsed_s_ = 0;
    // -1 matches no possible number of seconds left, so the first update always writes the text.
    int shown_ = -1;
};

// Searching backwards from position 0 can match only at the start, which makes this a prefix test:
// "RewardedCoins" passes, "NotRewarded" does not.
bool HouseAds::isRewardedPlacement(const std::string& placement) {
    return placement.rfind("Rewarded", 0) == 0;
}

void HouseAds::present(const std::string& placement) {
    if (engine_ == nullptr) {
        finishShow(engine::AdsCompletion::Completed);
        return;
    }
    const bool rewarded = isRewardedPlacement(placement);
    engine::Scene& scene = engine_->scene();
    engine::Scene::Batch batch(scene);
    engine::SceneObject& root =
        screen::overlay(scene, "HouseAd", screen::kPlatformSortOrder + 10, kShade);
    // Kept so that end() can find and destroy the whole card through its root.
    card_ = root;

    engine::Image& panel = screen::picture(
        root, "Card", {540, 960}, kCardSize,
        screen::card(static_cast<int>(kCardSize.x), static_cast<int>(kCardSize.y), 56), kCard);
    engine::SceneObject& p = panel.object();
    screen::text(p, "Tag", rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT", {450, 1030}, {800, 40},
                 28, screen::kMuted);
    screen::text(p, "Title", rewarded ? "QUILL CUP" : "QUILLMERE PLUS", {450, 900}, {840, 130}, 84,
                 screen::kGold);
    screen::text(p, "Line1", rewarded ? "Watch to the end" : "Ten new card designs", {450, 760},
                 {840, 70}, 52);
    screen::text(p, "Line2", rewarded ? "and a prize is yours" : "and weekly tournaments",
                 {450, 690}, {840, 70}, 52);
    // A big house-ad ball as the artwork.
    screen::picture(p, "Art", {450, 500}, {240, 240}, screen::card(240, 240, 120), kBlue);
    screen::text(p, "ArtText", "B7", {450, 500}, {240, 120}, 96);

    engine::Label& counter =
        screen::text(p, "Countdown", "", {450, 330}, {800, 56}, 40, screen::kMuted, false);
    engine::Image* bar = nullptr;
    if (rewarded) {
        screen::picture(p, "Track", {450, 260}, {720, 36}, screen::card(720, 36, 18), kTrack);
        bar = &screen::picture(p, "Progress", {450, 260}, {720, 36}, screen::card(720, 36, 18),
                               screen::kGold);
        bar->filled = true;
        bar->setFillAmount(0);
    }

    // Builds a button face with its caption as a child object. The caption is the first child
    // given to the face, which the lookup of finishText below relies on.
    auto button = [&](const std::string& name, const std::string& caption, engine::Vec2 centre,
                      engine::Color tint) -> engine::Button& {
        engine::Image& face = screen::picture(
            p, name, centre, kButtonSize,
            screen::card(static_cast<int>(kButtonSize.x), static_cast<int>(kButtonSize.y), 75),
            tint);
        face.raycastTarget = true;
        auto& b = face.object().add<engine::Button>();
        screen::text(face.object(), "Text", caption, kButtonSize * 0.5f, kButtonSize, 52);
        return b;
    };
    // Only the chosen branch runs, so one finishing button is made. On the 900-wide card, CLOSE
    // sits in the middle at 450; CLAIM at 670 and SKIP at 230, each 420 wide, leave a gap of 20
    // between them.
    engine::Button& finish = rewarded ? button("Claim", "CLAIM", {670, 110}, kTeal)
                                      : button("Close", "CLOSE", {450, 110}, kTeal);
    finish.interactable = false;
    // Watched to the end either way: the countdown or the bar has run out.
    finish.onClick.subscribe(this, [this] { close(); });
    if (rewarded) {
        engine::Button& skipButton =
            button("Skip", "SKIP", {230, 110}, engine::Color::hex(0x5A607F));
        skipButton.onClick.subscribe(this, [this] { skip(); });
    }

    auto& clock = root.add<HouseAdCard>();
    clock.rewarded = rewarded;
    clock.length_s = rewarded ? kRewardedWatch_s : kInterstitialCountdown_s;
    clock.counter = &counter;
    clock.bar = bar;
    clock.finish = &finish;
    clock.finishText = finish.object().children().front()->get<engine::Label>();
    // Half-transparent while the button cannot be used; HouseAdCard sets it back to 1 when it
    // enables the button.
    clock.finishText->color.a = 0.5f;
}

void HouseAds::close() {
    end(engine::AdsCompletion::Completed);
}

void HouseAds::skip() {
    end(engine::AdsCompletion::Skipped);
}

void HouseAds::end(engine::AdsCompletion state) {
    // The card may already be gone, for which get() is tested; the result is reported all the
    // same. card_ is cleared before finishShow(), so a new card shown from there is not forgotten
    // afterwards.
    if (engine::SceneObject* card = card_.get()) card->scene().destroy(*card);
    card_ = {};
    finishShow(state);
}

}  // namespace tournament
