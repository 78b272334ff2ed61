/*
 * Lays out an overlay once and afterwards only fills it and switches it on and off. build creates
 * the labels and CLOSE and keeps pointers to those that change, so it has to run before show,
 * which writes the facts into them, remembers the opener, activates the overlay and focuses CLOSE.
 * hide undoes the last two, handing the focus to the opener.
 */
#include "tournament/screens/FairPlayPanel.h"

#include "card/KeyboardPlay.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneKit.h"
#include "tournament/screens/ScreenLook.h"

namespace tournament {
namespace {

using engine::Vec2;
using namespace look;

constexpr engine::Color kBackdrop{0.02f, 0.02f, 0.08f, 0.8f};
constexpr Vec2 kCard{1000, 1860};
constexpr float kInner = 900;

}  // namespace

FairPlayPanel& FairPlayPanel::build(engine::Scene& scene) {
    engine::SceneObject& root =
        game::kit::overlayCanvas(scene, "FairPlayCanvas", kSortOrder, false);
    engine::SceneObject& shade = game::kit::node(root, "FairPlayPanel", {540, 960}, {1080, 1920});
    engine::Image& backdrop = shade.add<engine::Image>();
    backdrop.color = kBackdrop;
    backdrop.raycastTarget = true;  // the screen's controls under it take no taps
    engine::SceneObject& card = panel(shade, "Card", {540, 960}, kCard).object();
    // The component sits on the canvas root, so setActive on its object switches the shade, the
    // card and the texts together.
    auto& p = root.add<FairPlayPanel>();

    // Top down: a line of text every kLine, groups a quarter of a line apart.
    float y = kCard.y - 60;
    // Returns the centre of a block of that many lines and moves y below it. The title starts at
    // 1800: 1.4 lines are 100.8 high, so its centre is 1749.6 and y drops to 1681.2.
    const auto next = [&y](float lines) {
        const float centre = y - lines * kLine / 2;
        y -= lines * kLine + kLine / 4;
        return centre;
    };
    const auto block = [&](const char* name, float lines, TextStyle style) -> engine::Label& {
        const float centre = next(lines);
        return text(card, name, "", {kCard.x / 2, centre}, {kInner, lines * kLine}, style);
    };
    text(card, "Title", "FAIR PLAY", {kCard.x / 2, next(1.4f)}, {kInner, 1.4f * kLine},
         {.size = kTitleText, .color = kGold, .bold = true});
    p.intro_ = &block("Intro", 3, {.wrap = true});
    p.idCaption_ = &block("IdCaption", 1, {.color = kCaption, .bold = true});
    p.id_ = &block("Id", 1, {});
    block("CommitmentCaption", 1, {.color = kCaption, .bold = true})
        .setText("COMMITMENT (SHA-256)");
    p.commitment_ = &block("Commitment", 4, {});
    block("SeedCaption", 1, {.color = kCaption, .bold = true}).setText("SEED");
    p.seed_ = &block("Seed", 1, {});
    block("CheckCaption", 1, {.color = kCaption, .bold = true}).setText("CHECK IT WITH");
    p.check_ = &block("Check", 4, {});
    // The blocks above end at about 313 and this button's top is at 180, so roughly one more
    // one-line block fits.
    p.close_ = &button(card, "FairPlayClose", "CLOSE", {kCard.x / 2, 110}, {480, 140}, kMain);
    p.close_->onClick.subscribeOwned(p, [&p] { p.hide(); });
    return p;
}

// Steps through the text eight characters at a time: a break goes before positions 16, 32 and 48,
// a space before 8, 24, 40 and 56. A shorter text just ends in a shorter group.
std::string FairPlayPanel::groupedCommitment(const std::string& commitment) {
    std::string out;
    for (std::size_t i = 0; i < commitment.size(); i += 8) {
        if (i > 0) out += i % 16 == 0 ? "\n" : " ";
        out += commitment.substr(i, 8);
    }
    return out;
}

void FairPlayPanel::show(const FairPlayFacts& facts, engine::Button* opener) {
    intro_->setText(facts.intro);
    idCaption_->setText(facts.idCaption);
    id_->setText(facts.id);
    commitment_->setText(facts.commitment.empty() ? "none was made"
                                                  : groupedCommitment(facts.commitment));
    // Tests whether a seed is present, not its value, so a seed of 0 shows as "0".
    seed_->setText(facts.seed ? std::to_string(*facts.seed) : facts.untilRevealed);
    // SEED, the id's caption and COMMITMENT stand in for the values under those captions.
    check_->setText("quillmere verify-seed\n--seed SEED\n--match-id " + facts.idCaption +
                    "\n--commitment COMMITMENT");
    opener_ = opener;
    object().setActive(true);
    if (auto* keys = object().scene().findObjectOfType<game::KeyboardPlay>()) keys->focus(*close_);
}

void FairPlayPanel::hide() {
    // Without this, hiding a closed panel would pull the focus back to the opener.
    if (!isOpen()) return;
    object().setActive(false);
    engine::Button* back = opener_.get();
    if (auto* keys = object().scene().findObjectOfType<game::KeyboardPlay>();
        keys != nullptr && back != nullptr)
        keys->focus(*back);
}

bool FairPlayPanel::isOpen() const {
    return object().activeSelf();
}

}  // namespace tournament
