#pragma once
// One bingo card: 25 cells as a 5x5 grid indexed [row, column] (column = letter, B 0 to O 4).
// On creation it draws its 25 numbers from the match stream (row by row), daubs and marks its
// free centre without a Marked event, and registers with the cards collection. It keeps the map
// of marked numbers from its cells' events, recounts its daubed cells every frame and lets the
// collection switch its input. It never reports itself finished.
//
// Every frame it looks for the thirteen lines (five rows, five columns, two diagonals, the four
// corners) whose cells are all marked and not yet claimed, and its bingo button's picture says
// whether a press would pay. A press claims every such line at once (one reward of ten points per
// second left) or, with none, costs 250 points and shakes the screen. A fully daubed card plays
// its ending once: the caller stops, 99 balls heap up in the "stack" container, and the match
// timer shows the score two seconds later.
//
// Careful: the creation step runs once the card's template is built; a card made inside an outer
// batch draws only when that batch ends.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "card/BingoLine.h"
#include "card/CardNumberView.h"
#include "core/BingoCardNumbersGenerator.h"
#include "core/IBingoCardViewController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/time/Routine.h"
#include "platform/ui/Sprite.h"

namespace engine {
class AudioSource;
class Button;
class RectTransform;
class SceneObject;
class Tween;
}  // namespace engine

namespace game {

class BingoCardView : public engine::Component, public IBingoCardViewController {
  public:
    template <class T>
    using Grid = std::array<std::array<T, 5>, 5>;

    // The bad claim's screen shake and the good claim's meter tween.
    static constexpr float kCameraShake_s = 0.2f;
    // A bad claim also shakes the card and its bingo button clearly, buzzes, and shows its
    // "Not a bingo" toast for a moment: the player always sees why nothing paid.
    static constexpr float kBadClaimShake_s = 0.4f;
    static constexpr float kBadClaimShakeStrength = 18;
    static constexpr float kBadClaimToast_s = 1.2f;
    static constexpr float kMeterTween_s = 0.6f;
    // A claimed line's cells are daubed one after another, this far apart.
    static constexpr float kDaubDelay_s = 0.15f;
    // The full-card ending: 33 steps of three balls, 0.02 s apart, dropped from (x, 120) above
    // the container's centre with x in [-30, 30]; showscore 2 s after the ending starts.
    static constexpr int kFallingSteps = 33;
    static constexpr int kBallsPerStep = 3;
    static constexpr float kFallingStep_s = 0.02f;
    static constexpr float kFallingSpread = 30;
    static constexpr float kFallingHeight = 120;
    static constexpr float kShowScoreDelay_s = 2;
    // Under 50 times gravity the solver never lets a heap stand still (its balls creep at tens of
    // units per second), so Box2D never rests it; slower than this, a ball counts as settled.
    static constexpr float kFallingBallRestSpeed = 150;
    // Five rows, five columns, two diagonals and the four corners.
    static constexpr std::size_t kLineCount = 13;

    BingoCardView();

    // Set by the scene.
    engine::Ref<engine::SceneObject> _numbersPanel;
    engine::Ref<engine::SceneObject> _badBingoPanel;
    engine::Ref<engine::SceneObject> _winBingoPanel;
    engine::Ref<engine::Button> _bingoButton;
    engine::Ref<engine::AudioSource> _badBingoAudioSource;
    engine::Ref<engine::AudioSource> _winBingoAudioSource;

    // The cell at grid [X - 1, Y - 1] for _cardNumberView_XY (X the row, Y the column: 1 = B).
    engine::Ref<CardNumberView> _cardNumberView_11, _cardNumberView_21, _cardNumberView_31,
        _cardNumberView_41, _cardNumberView_51;
    engine::Ref<CardNumberView> _cardNumberView_12, _cardNumberView_22, _cardNumberView_32,
        _cardNumberView_42, _cardNumberView_52;
    engine::Ref<CardNumberView> _cardNumberView_13, _cardNumberView_23, _cardNumberView_33,
        _cardNumberView_43, _cardNumberView_53;
    engine::Ref<CardNumberView> _cardNumberView_14, _cardNumberView_24, _cardNumberView_34,
        _cardNumberView_44, _cardNumberView_54;
    engine::Ref<CardNumberView> _cardNumberView_15, _cardNumberView_25, _cardNumberView_35,
        _cardNumberView_45, _cardNumberView_55;

    // The bingo button's pictures: no line qualifies, a line qualifies. Set by the scene.
    engine::SpriteRef normalsprite;
    engine::SpriteRef bingosprite;
    // The full-card ending's falling ball and its container (found at completion).
    engine::Template fallingBallPrefab;
    engine::Ref<engine::SceneObject> stackContainer;
    // The claim's state: some line qualifies now; the full-card ending has started.
    bool isbingoactive = false;
    bool pass = false;
    // The ball pick's offered ball, where its balls appear, and the tube it fades.
    engine::Template bingoBallPrefab;
    engine::Ref<engine::RectTransform> targetPosition1, targetPosition2, targetPosition3,
        targetPosition4;
    engine::Ref<engine::SceneObject> bingoBallsTubeViewObject;
    std::vector<std::int32_t> shuffledIndexes;
    std::vector<engine::Ref<CardNumberView>> undaubbedViews;

    // IBingoCardViewController.
    BingoCardStateEvent& BadBingoStated() override { return _badBingoStated; }
    BingoCardStateEvent& WinBingoStated() override { return _winBingoStated; }
    bool Finished() const override { return _finished; }
    bool IsWinBingo() const override { return _isWinBingo; }
    // Tolerates a card without a bingo button.
    void DisableCard() override;
    void EnableCard() override;

    std::int32_t DaubbedCount() const { return daubbedCount; }
    // Some cell is still unmarked: a free daub has somewhere to go.
    bool HasUnmarkedCell() const;
    std::int32_t CountDaubbedNumbers();
    void DisableCardNumbersInput();
    void EnableCardNumbersInput();
    void activatebingobutton();
    void Deactivatebingobutton();
    // Stops the ball tube showing new balls (a match's end).
    void Pausegeneration();
    // The full-card ending; the each-frame step starts it once all 25 cells are daubed.
    void completeanim();

    // The ball pick (the bonus daub): up to four unmarked cells, shuffled from the match stream,
    // offered as balls where the card was; the game pauses once all have popped in, and the
    // picked ball's cell is marked for 50.
    void ActivateSuperpower();
    void DeactivateSuperpower();
    // The numbers of the latest offer, in offer order.
    std::vector<std::int32_t> OfferedNumbers() const;
    // An offer is on screen, waiting for its pick.
    bool SuperpowerActive() const { return _superpower != nullptr; }
    // The number of the ball the player picked.
    engine::Event<std::int32_t> BallPicked;

    // The lines that qualify now (rebuilt every frame) and those claimed so far, in claim order.
    const std::vector<BingoLine>& FullMarkedLines() const { return fullMarkedLines; }
    const std::vector<BingoLine>& DaubbedLines() const { return _daubbedLines; }

    // Read access for the claim's callers and for tests.
    const Grid<std::int32_t>& markedNumbersMap() const { return _markedNumbersMap; }
    const BingoCardNumbers& numbersOnCard() const { return _numbersOnCard; }
    CardNumberView* cellAt(int row, int column) const {
        return _cardNumberViewsMap[row][column].get();
    }

  protected:
    void onCreate() override;
    void onUpdate() override;

  private:
    static constexpr std::int32_t UnmarkedNumber = -1;
    static constexpr std::int32_t RowsCount = 5;
    static constexpr std::int32_t ColumnsCount = 5;

    BingoCardNumbers RetrieveRandomNumbersForCard();
    void InitializeCardNumbersMap();
    void FreeCentre();
    void OnNumberMarked(CardNumberView& sender, const CardNumberMarkedEventArgs& e);
    void OnNumberUnmarked(CardNumberView& sender, const CardNumberUnmarkedEventArgs& e);
    // Every cell in row-major order, [0, 0] to [4, 4]; every visit of all cells uses it.
    template <class Actor>
    void ForEachNumber(Actor&& actor) const {
        for (const auto& row : _cardNumberViewsMap) {
            for (const engine::Ref<CardNumberView>& cell : row) {
                if (CardNumberView* view = cell.get()) actor(*view);
            }
        }
    }
    CardNumberView* FindCardNumberViewByNumber(std::int32_t number) const;

    // The claim: evaluated every frame, judged on a press.
    bool CheckForBingo();
    void CheckForBingoAndUpdateButton();
    void OnBingoButtonPressed();
    void ClaimGoodBingo();
    void ClaimBadBingo();
    void DoForBingo();
    // A claimed line's cells, held by value in its daubing routine's frame.
    struct LineCells {
        std::array<engine::Ref<CardNumberView>, BingoLine::kMaxLength> views{};
        std::size_t count = 0;
    };
    engine::Routine DaubNumbersWithDelay(LineCells cardNumberViews);
    void TweenMeter(float to);
    void ShakeMainCamera();
    void ShowBadClaim();
    engine::Routine HideBadClaimToast(int showing);
    engine::RectTransform& BingoButtonRect() const;
    // The full-card ending's pieces.
    void AddBoundaryColliders();
    engine::Routine StartFallingAnimation();
    void DropFallingBall(engine::SceneObject& container);
    engine::Routine WaitAndPrintMessage(float waitTime);
    // The ball pick's shuffle of undaubbedViews: n - 1 stream draws for n views.
    void InitializeShuffledIndexes();
    struct Superpower;
    void OnBingoBallClicked(const std::shared_ptr<Superpower>& pick,
                            const engine::Ref<CardNumberView>& selectedView);
    static engine::Vec3 GetNextTargetPosition(std::vector<engine::Vec3>& targetPositions);
    void FadeTube(float to);
    // The offer in progress, shared with its balls' callbacks.
    std::shared_ptr<Superpower> _superpower;
    std::vector<std::int32_t> _offeredNumbers;

    Grid<std::int32_t> _markedNumbersMap{};
    Grid<engine::Ref<CardNumberView>> _cardNumberViewsMap{};
    BingoCardNumbers _numbersOnCard{};
    std::int32_t daubbedCount = 0;
    // Lines that qualify now, and lines already claimed (it only grows).
    std::vector<BingoLine> fullMarkedLines;
    std::vector<BingoLine> _daubbedLines;
    // Per line of kLines, the numbers last found claimed at its places (empty: none yet).
    std::array<BingoLine, kLineCount> _claimedAt{};
    // The bad claim's shake while it runs: a second one starts from the camera's rest place.
    engine::Ref<engine::Tween> _cameraShake;
    // The card's and the button's bad-claim shakes; the toast's latest showing.
    engine::Ref<engine::Tween> _cardShake, _buttonShake;
    int _badClaimToasts = 0;
    BingoCardStateEvent _badBingoStated;
    BingoCardStateEvent _winBingoStated;
    bool _finished = false;
    bool _isWinBingo = false;
};

}  // namespace game
