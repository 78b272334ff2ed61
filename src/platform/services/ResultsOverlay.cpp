/*
 * Shows a match's score and status in a banner near the top of the screen, over whatever is there,
 * and removes it after a set time. show() either refreshes a banner that is still open or builds a
 * new one. The ResultsBanner component then counts frame time and destroys the whole overlay.
 */
#include "platform/services/ResultsOverlay.h"

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/PlatformScreen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace qm {
namespace {

constexpr Color kBanner = Color::hex(0x0B0E2A);
constexpr Color kWarn = Color::hex(0xFF9E7A);
// show() centres the banner at y = 1920 - 40 - 100 = 1780, so it covers y from 1680 to 1880 and x
// from 40 to 1040.
constexpr Vec2 kSize{1000, 200};

class ResultsBanner : public Component {
  public:
    // Both labels are set by show() before its first refresh(), which uses them unchecked.
    Label* score = nullptr;
    Label* status = nullptr;

    void refresh(int32_t value, const std::string& line) {
        score->setText(std::to_string(value));
        status->setText(line);
        // Restarts the count, so new text gets its full time even on a banner about to close.
        shownFor_s_ = 0;
    }

  protected:
    void onUpdate() override {
        shownFor_s_ += static_cast<float>(engine().clock().unscaledDeltaTime());
        // Destroys the root with its canvas and labels, this component included, so nothing may
        // follow it here.
        if (shownFor_s_ >= ResultsOverlay::kLinger_s) object().scene().destroy(object());
    }

  private:
    float shownFor_s_ = 0;
};

}  // namespace

SceneObject& ResultsOverlay::show(Scene& scene, int32_t score, const std::string& status) {
    // The name is the overlay's identity: an object with this name but no ResultsBanner is passed
    // over and a new overlay is built.
    if (SceneObject* open = scene.find(kName)) {
        if (auto* banner = open->get<ResultsBanner>()) {
            banner->refresh(score, status);
            return *open;
        }
    }
    Scene::Batch batch(scene);
    SceneObject& root = scene.create({.name = kName});
    root.add<Canvas>().sortOrder = screen::kPlatformSortOrder;
    // The overlay outlasts a change of scene, which leaves its removal to the banner's own timer.
    scene.dontDestroyOnLoad(root);
    // Only the banner takes taps: the summary under it stays usable.
    Image& panel =
        screen::picture(root, "Banner", {540, 1920 - 40 - kSize.y / 2}, kSize,
                        screen::card(static_cast<int>(kSize.x), static_cast<int>(kSize.y), 48),
                        kBanner.withAlpha(0.96f));
    panel.raycastTarget = true;
    SceneObject& p = panel.object();
    // The rim is 1000 - 96 = 904 wide, leaving out the 48 unit corner at each end. The card's 904
    // is written out and must follow kSize.
    screen::picture(p, "Rim", {kSize.x / 2, kSize.y - 10}, {kSize.x - 96, 8},
                    screen::card(904, 8, 4), screen::kGold);
    screen::text(p, "Title", "TOURNAMENT PLATFORM  ·  RESULTS", {330, 150}, {600, 40}, 28,
                 screen::kMuted);
    screen::text(p, "Caption", "YOUR SCORE", {840, 150}, {280, 40}, 28, screen::kMuted, false);
    Label& value = screen::text(p, "Score", "", {840, 84}, {280, 90}, 80, screen::kGold);
    Label& line = screen::text(p, "Status", "", {330, 74}, {620, 110}, 30, kWarn, false);
    line.wrap = true;
    auto& banner = root.add<ResultsBanner>();
    banner.score = &value;
    banner.status = &line;
    banner.refresh(score, status);
    return root;
}

}  // namespace qm
