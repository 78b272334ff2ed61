#include "scenes/PlumoraScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/BingoBallsSource.h"
#include "core/GameController.h"
#include "core/ReadySteadyGoView.h"
#include "core/Tags.h"
#include "displays/GeneratedNumberView.h"
#include "displays/GeneratedNumbersManager.h"
#include "displays/RandomBackgroundView.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "record/ScoreTimeline.h"
#include "scenes/Art.h"
#include "scenes/BallTemplates.h"
#include "scenes/BuilderNames.h"
#include "scenes/CardTemplates.h"
#include "scenes/KeyboardTemplates.h"
#include "scenes/MatchArt.h"
#include "scenes/PowerupTemplates.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsTemplates.h"
#include "scenes/ShellTemplates.h"
#include "scenes/StartSequenceTemplates.h"
#include "scenes/TimerTemplates.h"
#include "scoring/Scoremanager.h"
#include "scoring/powerups.h"
#include "shell/HapticPreference.h"
#include "shell/SettingsPamel.h"
#include "summary/Scoresummury.h"

namespace game {
namespace {

using namespace builder;

// The screen's bands, centres in canvas units from the bottom: top bar, (tube,) board, (card,)
// bottom bar. The tube and the card area keep their own templates' places.
constexpr Vec2 kTopBarCentre{540, 1836}, kTopBarSize{1048, 156};
constexpr Vec2 kBoardCentre{540, 1336}, kBoardSize{1048, 400};
constexpr Vec2 kBottomBarCentre{540, 120}, kBottomBarSize{1048, 232};
// The offered power-up, between the meter and the bingo button, in the bar's own units.
constexpr Vec2 kPowerupButtonCentre{470, 116};
// The full-card heap lands over the middle of the card.
constexpr Vec2 kStackCentre{540, 640}, kStackSize{560, 600};
// Canvases above the match, below the start sequence's and the clock's.
constexpr int kStackSortOrder = 10;
constexpr int kEffectsSortOrder = 15;

constexpr float kBoardCell = 57, kBoardGap = 4, kBoardRowPitch = 70, kBoardTopRowY = 343;
constexpr float kBoardFirstX = 96;

std::shared_ptr<engine::AudioClip> clip(engine::Scene& scene, std::string_view path) {
    return scene.engine().audio().resources().loadClip(path);
}

// The meter read as progress: its percent beside the fill, and under it what the full meter
// brings, or, while a power-up waits, that the next full meter replaces it; one replaced untaken
// says so for a moment. Writes the labels only when what they show changes.
class PowerMeterView : public engine::Component {
  public:
    static constexpr double kLostShown_s = 2.5;  // real time
    Label* percent = nullptr;
    Label* hint = nullptr;

  protected:
    void onStart() override {
        powerups* meter = powerups::instance.get();
        if (meter == nullptr) return;
        meter->PowerupOffered.subscribeOwned(*this, [this](std::int32_t kind) {
            if (offered_ >= 0) {
                lost_ = std::string(powerupName(offered_)) + " lost:\nreplaced untaken";
                lostUntil_s_ = engine().clock().unscaledTime() + kLostShown_s;
            }
            offered_ = kind;
        });
        meter->PowerupTaken.subscribeOwned(*this, [this](std::int32_t) { offered_ = -1; });
    }

    void onUpdate() override {
        const powerups* meter = powerups::instance.get();
        const float level = std::clamp(meter ? meter->ShownStamina() : 0.0f, 0.0f, 1.0f);
        const int shown = static_cast<int>(std::lround(level * 100));
        if (shown != shown_) {
            shown_ = shown;
            percent->setText(std::to_string(shown) + "%");
        }
        if (hint == nullptr || meter == nullptr) return;
        std::string says;
        if (engine().clock().unscaledTime() < lostUntil_s_) {
            says = lost_;
        } else if (offered_ >= 0) {
            says = "Take it now: the\nnext replaces it";
        } else {
            says = std::string("Coming at 100%:\n") + powerupName(meter->powerup);
        }
        if (says != hint->text()) hint->setText(std::move(says));
    }

  private:
    int shown_ = -1;
    std::int32_t offered_ = -1;
    std::string lost_;
    double lostUntil_s_ = -1;
};

// How many balls have been called, for the top bar: recounted from the board when its newest
// number changes, so it costs nothing between balls.
class CalledBallsView : public engine::Component {
  public:
    engine::Ref<GeneratedNumbersManager> board;
    Label* count = nullptr;

  protected:
    void onUpdate() override {
        const GeneratedNumbersManager* numbers = board.get();
        if (numbers == nullptr || numbers->LastGeneratedNumber() == last_) return;
        last_ = numbers->LastGeneratedNumber();
        int called = 0;
        for (std::int32_t n = 1; n <= kNumbers; ++n)
            called += numbers->CheckIfNumberWasGenerated(n) ? 1 : 0;
        count->setText(std::to_string(called) + "/" + std::to_string(kNumbers));
    }

  private:
    static constexpr std::int32_t kNumbers = 75;
    std::int32_t last_ = 0;
};

// The good-bingo stars: each pops in on its own beat when the effect is shown.
class StarBurst : public engine::Component {
  protected:
    void onEnable() override {
        float delay_s = 0;
        for (SceneObject* star : object().children()) {
            star->setLocalScale({0, 0, 1});
            engine::tweenScaleOrFade(*star, 1, 0.35f).ease(engine::Ease::OutBack).delay(delay_s);
            delay_s += 0.06f;
        }
    }
};

// --- The pieces ---

powerups& buildPowerups(engine::Scene& scene, SceneObject& matchCanvas, SceneObject& effects) {
    Image& background = image(matchCanvas, "Background", engine::Canvas::kReferenceSize * 0.5f,
                              engine::Canvas::kReferenceSize, nullptr);
    // The engine's own pick, never the match stream: it changes no ball and no card.
    Image& sparkles = image(matchCanvas, "Sparkles", engine::Canvas::kReferenceSize * 0.5f,
                            engine::Canvas::kReferenceSize, nullptr);
    sparkles.object().add<RandomBackgroundView>()._backgrounds = MatchArt::sparkleLayers();

    // The good-bingo stars, a ring around the bingo button (which the card puts at the bottom
    // right); positions from the ring's bottom-left corner.
    SceneObject& stars = node(effects, "StarParticles", {812, 150}, {560, 240}, false);
    const std::array<std::pair<Vec2, float>, 8> placed = {{{{53, 140}, 56},
                                                           {{118, 192}, 74},
                                                           {{213, 206}, 50},
                                                           {{318, 202}, 84},
                                                           {{423, 192}, 58},
                                                           {{503, 146}, 70},
                                                           {{508, 30}, 48},
                                                           {{53, 30}, 46}}};
    for (const auto& [at, size] : placed) {
        image(stars, "Star", at, {size, size}, Art::shared().star(static_cast<int>(size)));
    }
    // Small sparks thrown up from the button each time the stars show.
    SceneObject& sparks = node(stars, "Sparks", {280, 90}, {20, 20});
    for (int i = 0; i < 14; ++i) {
        const float size = 22 + static_cast<float>((i * 5) % 18);
        image(sparks, "Spark", {10, 10}, {size, size}, Art::shared().star(static_cast<int>(size)));
    }
    auto& burst = sparks.add<engine::ParticleSystem>();
    burst.spread_deg = 120;
    burst.minLife_s = 0.5f;
    burst.maxLife_s = 0.9f;
    stars.add<StarBurst>();

    SceneObject& o = scene.create({.name = "powerups"});
    o.add<engine::AudioSource>();
    auto& p = o.add<powerups>();
    p.Backgrounds = matchBackgrounds();
    p.Background = background;
    p.starparticles = stars;
    p.wronghaptic = {.name = "wrong", .intensity = 0.8f, .duration_s = 0.12f};
    p.pophaptic = {.name = "pop", .intensity = 0.4f, .duration_s = 0.03f};
    p.bingohaptic = {.name = "bingo", .intensity = 1.0f, .duration_s = 0.25f};
    p.wrongaudio = clip(scene, "Sounds/wrong");
    p.popaudio = clip(scene, "Sounds/pop");
    p.cmpleteaudio = clip(scene, "Sounds/fanfare");
    return p;
}

// The top bar: the score panel on the left, the clock in the middle, the balls called so far on
// the right.
SceneObject& buildTopBar(engine::Scene& scene, SceneObject& matchCanvas,
                         GeneratedNumbersManager& board) {
    Art& art = Art::shared();
    Image& bar =
        image(matchCanvas, "TopBar", kTopBarCentre, kTopBarSize,
              art.panel(static_cast<int>(kTopBarSize.x), static_cast<int>(kTopBarSize.y), 40));
    SceneObject& b = bar.object();
    image(b, "Badge", {86, 80}, {100, 100}, art.badge(100));

    // Pop-ups land just under the score, where they hide none of the bar's texts, and the label
    // counts up as they do.
    SceneObject& panel = node(b, "ScorePanel", {262, 78}, {250, 120});
    SceneObject& landing =
        node(b, "ScoreLanding", {262, -MatchLook::kPopupSize.y / 2 - 10}, MatchLook::kPopupSize);
    label(panel, "Caption", "SCORE", {125, 104}, {250, 40},
          {MatchLook::kSmallText, MatchLook::kCaption, TextAlign::Left});
    Label& score = label(panel, "ScoreText", "0", {125, 50}, {250, 76},
                         {64, MatchLook::kText, TextAlign::Left});

    SceneObject& balls = node(b, "CalledBalls", {790, 78}, {220, 120});
    label(balls, "Caption", "BALLS", {110, 104}, {220, 40},
          {MatchLook::kSmallText, MatchLook::kCaption, TextAlign::Right});
    Label& count = label(balls, "Count", "0/75", {110, 50}, {220, 76},
                         {52, MatchLook::kText, TextAlign::Right});
    auto& counter = balls.add<CalledBallsView>();
    counter.board = board;
    counter.count = &count;

    SceneObject& managerObject = scene.create({.name = "Scoremanager"});
    auto& manager = managerObject.add<Scoremanager>();
    scene.create({.name = "ScoreTimeline"}).add<ScoreTimeline>();  // the summary's chart
    manager.scoreText = score;
    manager.scorepanel = landing.get<engine::RectTransform>();
    manager.keepBelow = bar.object().get<engine::RectTransform>();
    manager.CanvasObject = matchCanvas;
    manager.minuscolor = MatchLook::kMinus;
    manager.pluscolor = MatchLook::kPlus;
    manager.scoretext = [](engine::Scene& s) -> SceneObject& {
        SceneObject& root = s.create({.name = "ScorePopup", .active = false});
        root.add<engine::RectTransform>().place({0.5f, 0.5f}, {}, MatchLook::kPopupSize);
        root.add<engine::CanvasGroup>().blocksRaycasts = false;
        // The backing comes first, so the amount is the pop-up's first label and drawn on top.
        SceneObject& back = s.create({.name = "Backing", .parent = &root});
        back.add<engine::RectTransform>().stretch();
        auto& backing = back.add<Image>();
        backing.sprite = MatchArt::popupBacking();
        backing.raycastTarget = false;
        SceneObject& amount = s.create({.name = "Amount", .parent = &root});
        amount.add<engine::RectTransform>().stretch(0, 10, 0, 0);
        auto& text = amount.add<Label>();
        text.fontSize = 58;
        text.bold = true;
        return root;
    };
    return b;
}

// One number of the board: a disc tinted by its never-interactable button, and its numeral.
engine::Template boardNumberTemplate() {
    return [](engine::Scene& scene) -> SceneObject& {
        SceneObject& root = scene.create({.name = "GeneratedNumber"});
        root.add<engine::RectTransform>().sizeDelta = {kBoardCell, kBoardCell};
        auto& disc = root.add<Image>();
        disc.sprite = MatchArt::boardDisc(static_cast<int>(kBoardCell));
        disc.raycastTarget = false;
        auto& button = root.add<engine::Button>();
        button.targetGraphic = &disc;
        button.colors.disabled = MatchLook::kUncalledDisc;
        SceneObject& text = scene.create({.name = "Text", .parent = &root});
        text.add<engine::RectTransform>().stretch(0, 2, 0, 0);
        auto& numeral = text.add<Label>();
        numeral.setText("00");
        numeral.fontSize = 33;  // 12 px digits in a 540 px window
        numeral.bold = true;
        numeral.color = MatchLook::kUncalledText;
        root.add<GeneratedNumberView>();
        return root;
    };
}

// The called-numbers board: one row per letter, its letter ball first.
GeneratedNumbersManager& buildBoard(engine::Scene& scene, SceneObject& matchCanvas) {
    Art& art = Art::shared();
    Image& panel = image(matchCanvas, "CalledNumbers", kBoardCentre, kBoardSize,
                         art.panel(static_cast<int>(kBoardSize.x), static_cast<int>(kBoardSize.y)));
    SceneObject& p = panel.object();
    const float rowWidth = 15 * kBoardCell + 14 * kBoardGap;
    std::array<SceneObject*, 5> rows{};
    for (int letter = 0; letter < 5; ++letter) {
        const float y = kBoardTopRowY - kBoardRowPitch * static_cast<float>(letter);
        Image& ball = image(p, std::string("Letter") + Art::letterChar(letter), {52, y}, {60, 60},
                            art.ball(letter, 60));
        label(ball.object(), "Text", std::string(1, Art::letterChar(letter)), {30, 31}, {60, 60},
              {MatchLook::kSmallText, Art::letterTextColor(letter)});
        SceneObject& row = node(p, std::string("Column") + Art::letterChar(letter),
                                {kBoardFirstX + rowWidth / 2, y}, {rowWidth, kBoardCell});
        auto& layout = row.add<engine::HorizontalLayoutGroup>();
        layout.spacing = kBoardGap;
        layout.childAlignment = TextAlign::Left;
        rows[static_cast<size_t>(letter)] = &row;
    }

    SceneObject& o = scene.create(
        {.name = "GeneratedNumbersManager", .tag = std::string(Tags::GeneratedNumberManagerTag)});
    auto& board = o.add<GeneratedNumbersManager>();
    board._bColumn = *rows[0];
    board._iColumn = *rows[1];
    board._nColumn = *rows[2];
    board._gColumn = *rows[3];
    board._oColumn = *rows[4];
    board._generatedNumberPrefab = boardNumberTemplate();
    return board;
}

// The bottom bar behind the bingo button: the power meter on the left, then the offered
// power-up's place.
struct BottomBar {
    SceneObject& bar;
    Image& fill;
};
BottomBar buildBottomBar(SceneObject& matchCanvas) {
    Art& art = Art::shared();
    Image& bar = image(
        matchCanvas, "BottomBar", kBottomBarCentre, kBottomBarSize,
        art.panel(static_cast<int>(kBottomBarSize.x), static_cast<int>(kBottomBarSize.y), 44));
    SceneObject& b = bar.object();
    // Left of the bingo button, which the card places over the bar's right end.
    const Vec2 fillSize = MatchLook::kMeterFillSize;
    const Vec2 meterCentre{36 + fillSize.x / 2, 140};
    const float left = meterCentre.x - fillSize.x / 2, right = meterCentre.x + fillSize.x / 2;
    label(b, "Caption", "POWER-UPS", {left + 110, 190}, {220, 40},
          {MatchLook::kSmallText, MatchLook::kCaption, TextAlign::Left});
    Label& percent = label(b, "Percent", "0%", {right - 60, 190}, {120, 40},
                           {MatchLook::kSmallText, MatchLook::kGold, TextAlign::Right});
    image(b, "MeterTrack", meterCentre, fillSize + Vec2{12, 12},
          art.pill(static_cast<int>(fillSize.x + 12), static_cast<int>(fillSize.y + 12)),
          MatchLook::kMeterTrack);
    Image& fill = image(b, "MeterFill", meterCentre, fillSize, MatchArt::meterFill());
    fill.filled = true;
    fill.setFillAmount(0);
    // Two lines under the meter, left of the offered power-up.
    Label& hint = label(b, "Hint", "Coming at 100%:", {left + fillSize.x / 2, 62}, {fillSize.x, 84},
                        {MatchLook::kSmallText, MatchLook::kCaption, TextAlign::Left});
    hint.wrap = true;
    auto& view = b.add<PowerMeterView>();
    view.percent = &percent;
    view.hint = &hint;
    return {b, fill};
}

// The full-card ending's balls heap up in here, over the card.
void buildStack(engine::Scene& scene) {
    SceneObject& layer = overlayCanvas(scene, "StackCanvas", kStackSortOrder);
    SceneObject& stack = node(layer, "stack", kStackCentre, kStackSize);
    stack.setTag("stack");
}

// The music, the audio levels over the effects players and the ads; the summary fades the music.
void addMatchShell(engine::Scene& scene, MatchClock& clock) {
    std::vector<engine::Ref<engine::AudioSource>> effects = {
        clock.overlay.get<engine::AudioSource>(), clock.summary.get<engine::AudioSource>()};
    if (SceneObject* p = scene.find("powerups"))
        effects.emplace_back(p->get<engine::AudioSource>());
    MatchShell shell = buildMatchShell(scene, std::move(effects));
    clock.summary.get<Scoresummury>()->bgmusic = shell.music;
}

}  // namespace

std::vector<engine::SpriteRef> matchBackgrounds() {
    std::vector<engine::SpriteRef> pictures = MatchArt::backgrounds();
    pictures.resize(kMatchBackgroundCount);
    return pictures;
}

void buildPlumoraScene(engine::Scene& scene, const PlumoraSceneOptions& options) {
    engine::Scene::Batch batch(scene);

    // Creation hooks run in creation order once the batch ends: the power-ups come first, so
    // their 21 draws are the match's first.
    SceneObject& matchCanvas = overlayCanvas(scene, "MatchCanvas", 0);
    SceneObject& effects = overlayCanvas(scene, "EffectsCanvas", kEffectsSortOrder);
    powerups& meter = buildPowerups(scene, matchCanvas, effects);

    SceneObject& cameraObject =
        scene.create({.name = "Main Camera", .tag = std::string(engine::Camera::kMainCameraTag)});
    cameraObject.add<engine::Camera>();

    scene.create({.name = "BingoBallsSource", .tag = std::string(Tags::BingoBallsSourceTag)})
        .add<BingoBallsSource>();

    // The panels don't overlap; pop-ups join the match canvas at its end, over all of them.
    GeneratedNumbersManager& board = buildBoard(scene, matchCanvas);
    SceneObject& topBar = buildTopBar(scene, matchCanvas, board);
    buildBingoBallsTube(scene, matchCanvas);
    const BottomBar bottomBar = buildBottomBar(matchCanvas);
    meter.fillimage = bottomBar.fill;
    const CardsArea cards = BuildCardsArea(scene, matchCanvas);
    // Pop-ups rise and fly above the cells, never across one still to mark.
    if (SceneObject* score = scene.find("Scoremanager")) {
        score->get<Scoremanager>()->keepAbove = &cards.rows;
    }
    const PowerupPieces pieces =
        buildPowerupPieces(scene, bottomBar.bar, kPowerupButtonCentre, effects);
    wirePowerups(meter, pieces);
    buildStack(scene);

    std::function<void()> onReturn = options.onReturnToPlatform;
    MatchClock clock = buildMatchClock(
        scene, topBar, {kTopBarSize.x / 2, 70},
        {.timeRemaining_s = options.matchTime_s,
         .onSummaryDone = std::move(onReturn),
         .keepClearOf = {&pieces.freeDaubPanel.object(), &pieces.ballDaubPanel.object(),
                         &pieces.timeBonus.object()}});
    addMatchShell(scene, clock);

    ReadySteadyGo countdown = buildReadySteadyGo(scene);
    buildCardCountDialog(scene);

    // The gear at the top bar's right end opens the match's settings over everything.
    scene.create({.name = "HapticPreference"}).add<HapticPreference>();
    SettingsPamel& settings = buildMatchSettings(scene, nullptr);
    buildGearButton(topBar, {kTopBarSize.x - 72, 78}, 116, settings.object());

    auto& controller = scene.create({.name = "GameController"}).add<GameController>();
    controller._readySteadyGoView = &countdown.view;
    buildKeyboardPlay(scene);
}

void registerPlumoraScene(engine::SceneManager& scenes, PlumoraSceneOptions options) {
    scenes.add(kPlumoraSceneName, [options = std::move(options)](engine::Scene& scene) {
        buildPlumoraScene(scene, options);
    });
}

}  // namespace game
