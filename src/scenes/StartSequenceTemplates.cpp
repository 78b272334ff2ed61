/*
 * Builds the pieces that lead into a match: the card-count dialog with its manager, the countdown
 * overlay and the play button. Each builder works in one batch and returns references to what the
 * caller needs. The dialog's buttons are handed to its view without a subscription here, while the
 * play button is subscribed on the spot. The countdown runs itself: enabling its root starts a
 * coroutine that paces the numbers, tells the view when to go and finally hides it.
 */
#include "scenes/StartSequenceTemplates.h"

#include <string>
#include <utility>

#include "core/DialogManager.h"
#include "core/ReadySteadyGoView.h"
#include "core/SelectCardsCountDialogView.h"
#include "core/StartGameButtonView.h"
#include "core/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/time/Routine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "scenes/Art.h"
#include "scenes/BuilderNames.h"
#include "scenes/MatchArt.h"
#include "scenes/SceneKit.h"

namespace game {
namespace {

using namespace builder;

constexpr Color kDim{0.02f, 0.02f, 0.08f, 0.6f};

// Without a sprite the image is a plain coloured rectangle. `blocks` decides whether it catches
// presses: the dialog's surface does, the countdown's shade does not.
SceneObject& fullScreen(SceneObject& canvas, std::string name, Color color, bool blocks) {
    Image& img = image(canvas, std::move(name), engine::Canvas::kReferenceSize * 0.5f,
                       engine::Canvas::kReferenceSize, nullptr, color);
    img.raycastTarget = blocks;
    return img.object();
}

// The text serves twice, as the caption and, with "Button" added, as the object's name: "PLAY"
// makes "PLAYButton". The name has to be built first, because the text is then moved into the
// label.
engine::Button& labelledButton(SceneObject& parent, std::string text, Vec2 centre, Vec2 size,
                               Color color, float fontSize) {
    Image& face =
        image(parent, text + "Button", centre, size,
              Art::shared().button(static_cast<int>(size.x), static_cast<int>(size.y)), color);
    face.raycastTarget = true;
    auto& button = face.object().add<engine::Button>();
    // The face sits above its lip, so the text is nudged up to the face's middle.
    label(face.object(), std::move(text), {size.x / 2, size.y * 0.55f}, size, fontSize);
    return button;
}

// The countdown's animation: "3", "2", "1" a count period apart, in step with the view's count
// sounds, then OnGo(); "GO!" pops with the go sound, and once Go has been raised the overlay fades
// and hides the view. Scaled time throughout, like the view's own calls.
class ReadySteadyGoAnimation : public engine::Component {
  public:
    static constexpr float kPop_s = 0.4f;
    static constexpr float kLingerAfterGo_s = 0.9f;  // the go step raises Go half way through
    static constexpr float kFade_s = 0.3f;

    ReadySteadyGoView* view = nullptr;
    engine::CanvasGroup* group = nullptr;
    Image* disc = nullptr;
    Label* text = nullptr;

  protected:
    // Starts a run each time the component is enabled, so showing the overlay again replays the
    // countdown from "3".
    void onEnable() override { startRoutine(Play()); }

  private:
    struct Step {
        const char* text;
        Color color;
        float fontSize;
    };

    // Every pop starts again from a scale of 0.35, which also undoes the 1.3 that the closing
    // tween of an earlier run leaves behind. The text and the rim are children of the disc and
    // scale with it; OutBack overshoots 1 a little before settling.
    void pop(const Step& step) {
        text->setText(step.text);
        text->fontSize = step.fontSize;
        disc->color = step.color;
        SceneObject& o = disc->object();
        o.setLocalScale({0.35f, 0.35f, 1});
        engine::tweenScale(o, 1, kPop_s).ease(engine::Ease::OutBack);
    }

    engine::Routine Play() {
        // A finished run leaves the group faded to 0, so without this a replay would be invisible.
        group->alpha = 1;
        const Step counts[] = {{"3", Art::letterColor(0), 320},
                               {"2", Art::letterColor(4), 320},
                               {"1", Art::letterColor(1), 320}};
        for (const Step& step : counts) {
            pop(step);
            co_await engine::WaitSeconds{ReadySteadyGoView::kCountPeriod_s};
        }
        // Comes one full count period after "1" appears. The wait that follows uses the view's own
        // sound delay, so a change to that constant moves the "GO!" picture too.
        view->OnGo();
        co_await engine::WaitSeconds{ReadySteadyGoView::kGoSoundDelay_s};
        // Smaller than the counts' 320, since three characters have to share the same 560-wide
        // label.
        pop({"GO!", Art::letterColor(3), 210});
        co_await engine::WaitSeconds{kLingerAfterGo_s};
        // Both tweens run on their own while the coroutine goes on, so the wait after them has to
        // cover kFade_s or Hide() would cut the fade short. Hide() comes 0.9 + 0.3 = 1.2 seconds
        // after "GO!" pops.
        engine::tweenAlpha(*group, 0, kFade_s);
        engine::tweenScale(disc->object(), 1.3f, kFade_s).ease(engine::Ease::OutQuad);
        co_await engine::WaitSeconds{kFade_s};
        view->Hide();
    }
};

}  // namespace

CardCountDialog buildCardCountDialog(engine::Scene& scene) {
    engine::Scene::Batch batch(scene);
    SceneObject& canvas = overlayCanvas(scene, "CardCountDialogCanvas", kDialogSortOrder, true);
    // Lies beside the card on the canvas, not around it, and the manager receives it as an object
    // of its own.
    SceneObject& surface = fullScreen(canvas, "DialogSurface", kDim, true);

    const Vec2 panelSize{880, 780};
    Image& panel = image(canvas, "SelectCardsCountDialog", {540, 1000}, panelSize,
                         Art::shared().panel(880, 780));
    panel.raycastTarget = true;  // a press between the buttons goes nowhere
    SceneObject& p = panel.object();
    label(p, "HOW MANY CARDS?", {440, 670}, {800, 90}, 60);
    label(p, "Mark the called numbers, claim every line", {440, 598}, {800, 50}, 30,
          MatchLook::kCaption);

    const Vec2 buttonSize{360, 200};
    const char* texts[4] = {"1 CARD", "2 CARDS", "3 CARDS", "4 CARDS"};
    const Color colors[4] = {Art::letterColor(3), Art::letterColor(0), Art::letterColor(4),
                             Art::letterColor(1)};
    // In the order of the texts, with one and two cards above three and four. Buttons of 360 by
    // 200 at these centres leave 30 units between columns and between rows, and 65 at the card's
    // left and right edges.
    const Vec2 centres[4] = {{245, 400}, {635, 400}, {245, 170}, {635, 170}};
    std::array<engine::Button*, 4> buttons{};
    for (int i = 0; i < 4; ++i) {
        buttons[i] = &labelledButton(p, texts[i], centres[i], buttonSize, colors[i], 56);
    }
    auto& view = p.add<SelectCardsCountDialogView>();
    // buttons[i] stands for i + 1 cards, both here and in the returned array, so the texts,
    // centres and these assignments have to keep the same order.
    view._oneCardGameButton = buttons[0];
    view._twoCardGameButton = buttons[1];
    view._threeCardGameButton = buttons[2];
    view._fourCardGameButton = buttons[3];

    // The manager gets an object outside the dialog's canvas, so hiding that canvas does not touch
    // it.
    SceneObject& managerObject =
        scene.create({.name = "DialogManager", .tag = std::string(Tags::DialogManagerTag)});
    auto& manager = managerObject.add<DialogManager>();
    manager._dialogSurface = surface;
    manager._selectCardsCountDialogView = view;
    return {manager, view, surface, buttons};
}

ReadySteadyGo buildReadySteadyGo(engine::Scene& scene) {
    engine::Scene::Batch batch(scene);
    // Built hidden: nothing plays until the controller shows it.
    SceneObject& root = overlayCanvas(scene, "ReadySteadyGo", kReadySteadyGoSortOrder, false);
    auto& group = root.add<engine::CanvasGroup>();
    // Presses pass through the overlay to whatever lies under it.
    group.blocksRaycasts = false;
    fullScreen(root, "Shade", Color{0.02f, 0.02f, 0.08f, 0.35f}, false);

    Image& disc = image(root, "Disc", {540, 1010}, {560, 560}, Art::shared().daub(560));
    // Wider than the disc, 640 against 560, and centred on it, so the ring stands out by 40 all
    // round.
    image(disc.object(), "Rim", {280, 280}, {640, 640}, Art::shared().ring(640, 18),
          MatchLook::kGold);
    // The text and size are only starting values, as pop() sets both at each step.
    Label& text = label(disc.object(), "3", {280, 292}, {560, 420}, 320);

    auto& audio = root.add<engine::AudioSource>();
    engine::Resources& resources = scene.engine().audio().resources();
    auto& view = root.add<ReadySteadyGoView>();
    view.auddi = audio;
    const auto tick = resources.loadClip("Sounds/tick");
    view.counts = {tick, tick, tick};
    view.Gosound = resources.loadClip("Sounds/go");

    // Play() uses these pointers as soon as the component is enabled. The batch and the hidden
    // root keep that from happening before the four fields are set.
    auto& animation = root.add<ReadySteadyGoAnimation>();
    animation.view = &view;
    animation.group = &group;
    animation.disc = &disc;
    animation.text = &text;
    return {view, text};
}

StartGameButtonView& buildStartGameButton(engine::SceneObject& parent, engine::Vec2 centre,
                                          engine::Vec2 size) {
    engine::Scene::Batch batch(parent.scene());
    engine::Button& button = labelledButton(parent, "PLAY", centre, size, Art::letterColor(3), 80);
    auto& start = button.object().add<StartGameButtonView>();
    // The component on the button's own object is both the subscription's owner and the target of
    // the call.
    button.onClick.subscribeOwned(start, [&start] { start.StartBingoGame(); });
    return start;
}

}  // namespace game
