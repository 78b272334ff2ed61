/*
 * Shows the score banner on a canvas of its own. show() first looks for an open banner and only
 * refreshes its labels; otherwise it builds the objects, hands the two labels to a ResultsBanner
 * and fills them through the same refresh(). Each refresh restarts the component's timer, and when
 * that runs out the component destroys the root it sits on.
 */
#include "tournament/local/ResultsOverlay.h"

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tournament/local/PlatformScreen.h"
#include "tournament/screens/ScreenLook.h"

namespace tournament {
namespace {

constexpr engine::Color kBanner = engine::Color::hex(0x0B0E2A);
constexpr engine::Vec2 kSize{1000, 200};

class ResultsBanner : public engine::Component {
  public:
    engine::Label* score = nullptr;
    engine::Label* status = nullptr;

    void refresh(int32_t value, const std::string& line) {
        score->setText(std::to_string(value));
        status->setText(line);
        shownFor_s_ = 0;
    }

  protected:
    void onUpdate() override {
        // Unscaled time, so the banner still closes while the game's time is slowed or stopped.
        shownFor_s_ += static_cast<float>(engine().clock().unscaledDeltaTime());
        if (shownFor_s_ >= ResultsOverlay::kLinger_s) object().scene().destroy(object());
    }

  private:
    float shownFor_s_ = 0;
};

}  // namespace

engine::SceneObject& ResultsOverlay::show(engine::Scene& scene, int32_t score,
                                          const std::string& status) {
    if (engine::SceneObject* open = scene.find(kName)) {
        // The name alone does not prove it is a banner: the results screen is built under
        // "PlatformResults" too. An object without this component is left as it is, and a new
        // banner is built.
        if (auto* banner = open->get<ResultsBanner>()) {
            banner->refresh(score, status);
            return *open;
        }
    }
    engine::Scene::Batch batch(scene);
    engine::SceneObject& root = scene.create({.name = kName});
    root.add<engine::Canvas>().sortOrder = screen::kPlatformSortOrder;
    scene.dontDestroyOnLoad(root);
    // Only the banner takes taps: the summary under it stays usable.
    engine::Image& panel =
        screen::picture(root, "Banner", {540, 1920 - 40 - kSize.y / 2}, kSize,
                        screen::card(static_cast<int>(kSize.x), static_cast<int>(kSize.y), 48),
                        kBanner.withAlpha(0.96f));
    panel.raycastTarget = true;
    engine::SceneObject& p = panel.object();
    // The rim is 1000 - 96 = 904 wide, the width its card is painted at. The 96 is twice the
    // corner radius of 48, which keeps the rim between the rounded corners.
    screen::picture(p, "Rim", {kSize.x / 2, kSize.y - 10}, {kSize.x - 96, 8},
                    screen::card(904, 8, 4), screen::kGold);
    screen::text(p, "Title", "TOURNAMENT PLATFORM  ·  RESULTS", {330, 150}, {600, 40}, 28,
                 screen::kMuted);
    screen::text(p, "Caption", "YOUR SCORE", {840, 150}, {280, 40}, 28, screen::kMuted, false);
    engine::Label& value = screen::text(p, "Score", "", {840, 84}, {280, 90}, 80, screen::kGold);
    engine::Label& line =
        screen::text(p, "Status", "", {330, 74}, {620, 110}, 30, look::kWarn, false);
    line.wrap = true;
    auto& banner = root.add<ResultsBanner>();
    banner.score = &value;
    banner.status = &line;
    // refresh() writes to both labels unchecked, so they must be set before this.
    banner.refresh(score, status);
    return root;
}

}  // namespace tournament
