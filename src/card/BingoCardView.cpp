#include "card/BingoCardView.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include "card/RoundHalfToEven.h"
#include "core/BingoBallsSource.h"
#include "core/BingoLetterCaster.h"
#include "core/CoreGameObjectsLocator.h"
#include "displays/BingoBallsTubeView.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/MatchPlatform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scoring/Scoremanager.h"
#include "scoring/powerups.h"
#include "scoring/timereffect.h"

namespace game {
namespace {

// A line's grid places, [row, column], in the order its numbers are read.
struct LinePlaces {
    struct Place {
        int row = 0, column = 0;
    };
    std::array<Place, BingoLine::kMaxLength> places{};
    std::size_t count = 0;
};

// The card as it shows, row by row from the top and B to O in each, the star for the free
// centre: "Card 3 21 45 59 75 / 10 23 39 60 73 / 7 25 * 49 64 / ...". A log reader then knows
// which number lies where.
std::string shownCard(const BingoCardNumbers& numbers) {
    std::string line = "Card";
    for (std::size_t row = 0; row < numbers.size(); ++row) {
        if (row > 0) line += " /";
        for (std::size_t column = 0; column < numbers[row].size(); ++column)
            line += row == 2 && column == 2 ? " *" : " " + std::to_string(numbers[row][column]);
    }
    return line;
}

constexpr std::size_t kLineCount = BingoCardView::kLineCount;
constexpr std::size_t kDiagonalFromTopLeft = 10;
constexpr std::size_t kDiagonalFromTopRight = 11;

// Rows 0 to 4, columns 0 to 4, the diagonal from top left (row 0 is the top), the diagonal from
// top right, and the four corners; evaluation visits them in this order.
constexpr std::array<LinePlaces, kLineCount> MakeLines() {
    std::array<LinePlaces, kLineCount> lines{};
    for (int i = 0; i < 5; ++i) {
        LinePlaces& row = lines[static_cast<std::size_t>(i)];
        LinePlaces& column = lines[static_cast<std::size_t>(5 + i)];
        for (int k = 0; k < 5; ++k) {
            row.places[static_cast<std::size_t>(k)] = {i, k};
            column.places[static_cast<std::size_t>(k)] = {k, i};
        }
        row.count = column.count = 5;
    }
    for (int k = 0; k < 5; ++k) {
        lines[kDiagonalFromTopLeft].places[static_cast<std::size_t>(k)] = {k, k};
        lines[kDiagonalFromTopRight].places[static_cast<std::size_t>(k)] = {k, 4 - k};
    }
    lines[kDiagonalFromTopLeft].count = lines[kDiagonalFromTopRight].count = 5;
    lines[12].places = {{{0, 0}, {4, 4}, {0, 4}, {4, 0}}};
    lines[12].count = 4;
    return lines;
}

constexpr std::array<LinePlaces, kLineCount> kLines = MakeLines();

template <class T>
T& Require(const engine::Ref<T>& ref, const char* missing) {
    if (T* target = ref.get()) return *target;
    throw std::runtime_error(missing);
}

}  // namespace

BingoCardView::BingoCardView() {
    // At most every line qualifies at once: the each-frame rebuild never grows the list.
    fullMarkedLines.reserve(kLineCount);
    // Each line is claimed at most once: claims never grow the claimed list past this either.
    _daubbedLines.reserve(kLineCount);
}

void BingoCardView::onCreate() {
    _finished = false;
    if (_winBingoPanel) _winBingoPanel->setActive(false);
    if (_badBingoPanel) _badBingoPanel->setActive(false);
    if (_bingoButton)
        _bingoButton->onClick.subscribeOwned(*this, [this] { OnBingoButtonPressed(); });

    for (auto& row : _markedNumbersMap)
        row.fill(UnmarkedNumber);
    _cardNumberViewsMap = {{
        {_cardNumberView_11, _cardNumberView_12, _cardNumberView_13, _cardNumberView_14,
         _cardNumberView_15},
        {_cardNumberView_21, _cardNumberView_22, _cardNumberView_23, _cardNumberView_24,
         _cardNumberView_25},
        {_cardNumberView_31, _cardNumberView_32, _cardNumberView_33, _cardNumberView_34,
         _cardNumberView_35},
        {_cardNumberView_41, _cardNumberView_42, _cardNumberView_43, _cardNumberView_44,
         _cardNumberView_45},
        {_cardNumberView_51, _cardNumberView_52, _cardNumberView_53, _cardNumberView_54,
         _cardNumberView_55},
    }};

    _numbersOnCard = RetrieveRandomNumbersForCard();  // the card's 25 stream draws
    InitializeCardNumbersMap();
    FreeCentre();
    engine::Log::info(shownCard(_numbersOnCard));
    CoreGameObjectsLocator::Default().CardsCollection().AddCard(
        engine::Ref<IBingoCardViewController>(this));
    InitializeShuffledIndexes();  // nothing offered yet: draws nothing
}

void BingoCardView::onUpdate() {
    CountDaubbedNumbers();
    CheckForBingoAndUpdateButton();
    if (daubbedCount >= RowsCount * ColumnsCount && !pass) {
        pass = true;
        // A claim's last daubs land up to half a second after it: past the time-out (or the
        // player's end) the ending under way stays the only one, and the card ends quietly.
        if (const timereffect* timer = timereffect::instance.get(); timer && timer->PlayOver())
            return;
        completeanim();
        startRoutine(WaitAndPrintMessage(kShowScoreDelay_s));
    }
}

BingoCardNumbers BingoCardView::RetrieveRandomNumbersForCard() {
    return BingoCardNumbersGenerator(*engine().services().platform)
        .GenerateRandomBingoCardNumbers();
}

void BingoCardView::InitializeCardNumbersMap() {
    for (std::int32_t row = 0; row < RowsCount; ++row) {
        for (std::int32_t column = 0; column < ColumnsCount; ++column) {
            CardNumberView* cell = _cardNumberViewsMap[row][column].get();
            if (cell == nullptr) {
                throw std::runtime_error("The card has no cell _cardNumberView_" +
                                         std::to_string(row + 1) + std::to_string(column + 1));
            }
            cell->Initialize(BingoLetterCaster::IntToBingoLetter(column), row,
                             _numbersOnCard[row][column]);
            cell->Marked.subscribeOwned(
                *this, [this](CardNumberView& sender, const CardNumberMarkedEventArgs& e) {
                    OnNumberMarked(sender, e);
                });
            cell->Unmarked.subscribeOwned(
                *this, [this](CardNumberView& sender, const CardNumberUnmarkedEventArgs& e) {
                    OnNumberUnmarked(sender, e);
                });
        }
    }
}

void BingoCardView::FreeCentre() {
    // Marked by hand, so no Marked event: the centre's N number stays in play under its star.
    CardNumberView& centre = *_cardNumberViewsMap[2][2];
    centre.daubbed = true;
    centre.Daub();
    centre._marked = true;
    _markedNumbersMap[2][2] = centre._number;
}

void BingoCardView::OnNumberMarked(CardNumberView& /*sender*/, const CardNumberMarkedEventArgs& e) {
    const auto column = BingoLetterCaster::BingoLetterToInt(e.NumberColumnLetter());
    _markedNumbersMap.at(e.NumberVerticalIndex()).at(column) = e.Number();
}

void BingoCardView::OnNumberUnmarked(CardNumberView& /*sender*/,
                                     const CardNumberUnmarkedEventArgs& e) {
    const auto column = BingoLetterCaster::BingoLetterToInt(e.NumberColumnLetter());
    _markedNumbersMap.at(e.NumberVerticalIndex()).at(column) = UnmarkedNumber;
}

CardNumberView* BingoCardView::FindCardNumberViewByNumber(std::int32_t number) const {
    for (const auto& row : _cardNumberViewsMap) {
        for (const engine::Ref<CardNumberView>& cell : row) {
            if (cell && cell->_number == number) return cell.get();
        }
    }
    return nullptr;
}

std::int32_t BingoCardView::CountDaubbedNumbers() {
    daubbedCount = 0;
    ForEachNumber([this](const CardNumberView& cell) {
        if (cell.daubbed) ++daubbedCount;
    });
    return daubbedCount;
}

void BingoCardView::DisableCardNumbersInput() {
    ForEachNumber([](CardNumberView& cell) { cell.DisableInput(); });
}

void BingoCardView::EnableCardNumbersInput() {
    ForEachNumber([](CardNumberView& cell) { cell.EnableInput(); });
}

void BingoCardView::EnableCard() {
    _bingoButton->interactable = true;
    EnableCardNumbersInput();
}

void BingoCardView::DisableCard() {
    if (_bingoButton) _bingoButton->interactable = false;
    DisableCardNumbersInput();
}

bool BingoCardView::HasUnmarkedCell() const {
    bool found = false;
    ForEachNumber([&found](const CardNumberView& cell) { found = found || !cell._marked; });
    return found;
}

void BingoCardView::activatebingobutton() {
    _bingoButton->object().setActive(true);
}

void BingoCardView::Deactivatebingobutton() {
    _bingoButton->object().setActive(false);
}

void BingoCardView::Pausegeneration() {
    BingoBallsTubeView* tube = BingoBallsTubeView::instance.get();
    // Without a tube there is nothing to stop; the caller's other steps still run.
    if (tube == nullptr || !tube->_bingoBallViewsQueue) return;
    tube->_bingoBallViewsQueue->isBallGenerationPaused = true;
}

void BingoCardView::InitializeShuffledIndexes() {
    const auto n = static_cast<std::int32_t>(undaubbedViews.size());
    shuffledIndexes.clear();
    for (std::int32_t i = 0; i < n; ++i)
        shuffledIndexes.push_back(i);
    if (n < 2) return;  // nothing to shuffle, nothing drawn
    engine::MatchPlatform& platform = *engine().services().platform;
    for (std::int32_t k = n; k >= 2; --k) {
        const std::int32_t j = platform.randomRange(0, k);
        std::swap(shuffledIndexes[static_cast<std::size_t>(k - 1)],
                  shuffledIndexes[static_cast<std::size_t>(j)]);
    }
}

// --- The bingo claim ---

bool BingoCardView::CheckForBingo() {
    fullMarkedLines.clear();
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        const LinePlaces& line = kLines[i];
        const auto first = line.places.begin();
        const auto last = first + static_cast<std::ptrdiff_t>(line.count);
        if (std::any_of(first, last, [this](const LinePlaces::Place& p) {
                return _markedNumbersMap[p.row][p.column] < 0;
            })) {
            continue;  // some cell of it is not marked
        }
        BingoLine numbers;
        for (auto p = first; p != last; ++p)
            numbers.push_back(_markedNumbersMap[p->row][p->column]);
        // Claimed already. Lines are never unclaimed, so the place's last claimed numbers, once
        // found, spare the search every later frame.
        if (numbers == _claimedAt[i]) continue;
        if (std::find(_daubbedLines.begin(), _daubbedLines.end(), numbers) != _daubbedLines.end()) {
            _claimedAt[i] = numbers;
            continue;
        }
        const CardNumberView* firstCell = FindCardNumberViewByNumber(numbers[0]);
        if (firstCell == nullptr || !firstCell->_marked) continue;
        fullMarkedLines.push_back(numbers);
        if (i == kDiagonalFromTopLeft) engine::Log::info("Here 1 ");
        if (i == kDiagonalFromTopRight) engine::Log::info("Here 2 ");
    }
    return !fullMarkedLines.empty();
}

void BingoCardView::CheckForBingoAndUpdateButton() {
    const bool found = CheckForBingo();
    if (engine::Button* button = _bingoButton.get()) {
        auto* face = engine::componentCast<engine::Image>(button->targetGraphic);
        if (face == nullptr) face = button->object().get<engine::Image>();
        // The picture is the player's only hint: the button takes presses either way.
        if (face != nullptr) face->sprite = found ? bingosprite : normalsprite;
    }
    isbingoactive = found;
}

void BingoCardView::OnBingoButtonPressed() {
    // Judged on the last frame's evaluation.
    if (isbingoactive) {
        ClaimGoodBingo();
    } else {
        ClaimBadBingo();
    }
}

void BingoCardView::ClaimGoodBingo() {
    DoForBingo();
    // Judge again at once: a second press before the next frame must not claim these lines twice.
    CheckForBingoAndUpdateButton();
    _isWinBingo = false;

    // One reward per claim, however many lines it takes.
    const timereffect& timer = Require(timereffect::instance, "No match timer in the scene");
    // Never negative: a claim in the clock's last frame below 0 pays nothing rather than a loss.
    const float reward = std::max(timer.timeRemaining, 0.0f) * 10.0f;
    const std::int32_t amount = RoundHalfToEven(static_cast<double>(reward));

    if (engine::AudioSource* sound = _winBingoAudioSource.get()) {
        sound->setVolume(engine().prefs().getFloat("sfx_volume", 1));
        sound->play();
    }
    _winBingoStated.raise(*this, EventArgs::Empty);

    Scoremanager& score = Require(Scoremanager::instance, "No score manager in the scene");
    score.AddScore(amount, BingoButtonRect(), ScoreKind::Claim);

    powerups& meter = Require(powerups::instance, "No power-ups in the scene");
    meter.SetStamina(meter.Stamina + 0.5f);
    const float t = meter.Stamina + 0.2f;  // the old level plus 0.7
    if (t >= 1) {
        meter.SetStamina(t);
    } else {
        TweenMeter(t);
    }
    meter.StarAnimation();
    meter.bingovibrate();
}

void BingoCardView::ClaimBadBingo() {
    engine::Log::info("Bad Bingo");
    powerups& meter = Require(powerups::instance, "No power-ups in the scene");
    meter.wornghaptic();
    // Dropped whole by the score manager when the score is below 250; the rest happens anyway.
    Require(Scoremanager::instance, "No score manager in the scene")
        .AddScore(-250, BingoButtonRect(), ScoreKind::BadClaim);
    TweenMeter(0);  // a bad claim empties the meter
    ShakeMainCamera();
    ShowBadClaim();
}

void BingoCardView::ShowBadClaim() {
    if (engine::AudioSource* buzz = _badBingoAudioSource.get()) {
        buzz->setVolume(engine().prefs().getFloat("sfx_volume", 1));
        buzz->play();
    }
    const engine::ShakeSettings shake{
        .duration_s = kBadClaimShake_s,
        .strength = {kBadClaimShakeStrength, kBadClaimShakeStrength / 3, 0},
        .vibrato = 14,
        .randomness_deg = 30,
        .snapping = false,
        .fadeOut = true};
    // Each shake starts from its object's rest place: finish a running one first.
    const auto shakeObject = [&shake](engine::Ref<engine::Tween>& running,
                                      engine::SceneObject* target) {
        if (engine::Tween* t = running.get()) t->kill(true);
        if (target != nullptr)
            running = engine::Ref<engine::Tween>(
                engine::shakePosition(*target, shake)
                    .whenMotionReduced(engine::ReducedMotion::LeaveAlone));
    };
    shakeObject(_cardShake, _numbersPanel.get());
    shakeObject(_buttonShake, _bingoButton ? &_bingoButton->object() : nullptr);
    if (engine::SceneObject* toast = _badBingoPanel.get()) {
        toast->setActive(true);
        startRoutine(HideBadClaimToast(++_badClaimToasts));
    }
}

engine::Routine BingoCardView::HideBadClaimToast(int showing) {
    co_await engine::WaitRealSeconds{kBadClaimToast_s};
    // A later bad claim showed it again and hides it itself.
    if (showing == _badClaimToasts && _badBingoPanel) _badBingoPanel->setActive(false);
}

void BingoCardView::DoForBingo() {
    // By index: a line's first daub runs inside startRoutine, before the next line is read.
    for (std::size_t i = 0; i < fullMarkedLines.size(); ++i) {
        const BingoLine line = fullMarkedLines[i];
        _daubbedLines.push_back(line);
        LineCells cells;
        for (std::int32_t number : line)
            cells.views[cells.count++] =
                engine::Ref<CardNumberView>(FindCardNumberViewByNumber(number));
        startRoutine(DaubNumbersWithDelay(std::move(cells)));
    }
}

engine::Routine BingoCardView::DaubNumbersWithDelay(LineCells cardNumberViews) {
    for (std::size_t i = 0; i < cardNumberViews.count; ++i) {
        // A cell already daubed (the centre, a shared cell) is daubed again and pops again.
        if (CardNumberView* view = cardNumberViews.views[i].get()) {
            view->daubbed = true;
            view->Daub();
        }
        co_await engine::WaitSeconds{kDaubDelay_s};
    }
}

void BingoCardView::TweenMeter(float to) {
    if (powerups* meter = powerups::instance.get()) meter->TweenStamina(to, kMeterTween_s);
}

void BingoCardView::ShakeMainCamera() {
    engine::Camera* camera = engine::Camera::main(object().scene());
    if (camera == nullptr) {
        engine::Log::error("No main camera found in the scene.");
        return;
    }
    // A shake starts from where the camera is: finish a running one so the view settles back.
    if (engine::Tween* running = _cameraShake.get()) running->kill(true);
    const engine::ShakeSettings shake{.duration_s = kCameraShake_s,
                                      .strength = {2, 2, 0},
                                      .vibrato = 20,
                                      .randomness_deg = 90,
                                      .snapping = false,
                                      .fadeOut = false};
    _cameraShake =
        engine::Ref<engine::Tween>(engine::shakePosition(camera->object(), shake)
                                       .ease(engine::Ease::InOutQuad)
                                       .whenMotionReduced(engine::ReducedMotion::LeaveAlone));
}

engine::RectTransform& BingoCardView::BingoButtonRect() const {
    engine::RectTransform* rect =
        _bingoButton ? _bingoButton->object().get<engine::RectTransform>() : nullptr;
    if (rect == nullptr) throw std::runtime_error("The card's bingo button has no rectangle");
    return *rect;
}

// --- The full-card ending ---

void BingoCardView::completeanim() {
    Require(powerups::instance, "No power-ups in the scene").completeaudios();
    Pausegeneration();
    engine::Scene& scene = object().scene();
    stackContainer = scene.findWithTag("stack");
    if (!stackContainer) throw std::runtime_error("No object tagged stack in the scene");
    AddBoundaryColliders();
    startRoutine(StartFallingAnimation());
    // No ball is called after a full card.
    BingoBallsSource* caller = scene.findObjectOfType<BingoBallsSource>();
    if (caller == nullptr) throw std::runtime_error("No ball caller in the scene");
    caller->Stop();
}

void BingoCardView::AddBoundaryColliders() {
    engine::SceneObject& container = *stackContainer;
    const engine::RectTransform* rect = container.get<engine::RectTransform>();
    if (rect == nullptr) throw std::runtime_error("The stack container has no rectangle");
    const engine::Vec2 size = rect->size();
    const float w = size.x, h = size.y;
    // A floor and two walls, no top.
    struct Side {
        engine::Vec2 size, offset;
    };
    const Side sides[] = {
        {{w, 0.1f}, {0, -h / 2}},
        {{0.1f, h}, {-w / 2, 0}},
        {{0.1f, h}, {w / 2, 0}},
    };
    for (const Side& side : sides) {
        auto& collider = container.add<engine::BoxCollider2D>();
        collider.size = side.size;
        collider.offset = side.offset;
    }
}

engine::Routine BingoCardView::StartFallingAnimation() {
    for (int step = 0; step < kFallingSteps; ++step) {
        engine::SceneObject* container = stackContainer.get();
        if (container == nullptr) co_return;  // the container went away: nothing to fill
        for (int i = 0; i < kBallsPerStep; ++i)
            DropFallingBall(*container);
        co_await engine::WaitSeconds{kFallingStep_s};
    }
}

void BingoCardView::DropFallingBall(engine::SceneObject& container) {
    if (!fallingBallPrefab) throw std::runtime_error("The card has no falling ball template");
    // Cosmetic: the engine's own generator, never the match stream.
    const float x = engine().random().range(-kFallingSpread, kFallingSpread);
    engine::Scene& scene = object().scene();
    // One batch: the body is set up before it enters the world (a cosmetic one never does when
    // nothing is drawn).
    engine::Scene::Batch batch(scene);
    engine::SceneObject& ball = scene.instantiate(fallingBallPrefab);
    // The drop point is taken from the container, so the heap forms wherever the scene puts it.
    ball.setPosition(container.position() + engine::Vec3{x, kFallingHeight, 0});
    ball.setParent(&container, true);
    auto& body = ball.add<engine::Rigidbody2D>();
    body.gravityScale = 50;
    body.mass = 100;
    body.linearDrag = 0.5f;
    body.angularDrag = 0.5f;
    body.restSpeed = kFallingBallRestSpeed;
    // Nothing that scores or times waits on the heap: the score shows after a fixed delay.
    body.cosmetic = true;
}

engine::Routine BingoCardView::WaitAndPrintMessage(float waitTime) {
    co_await engine::WaitSeconds{waitTime};
    Require(timereffect::instance, "No match timer in the scene").showscore();
}

}  // namespace game
