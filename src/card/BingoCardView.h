#pragma once
// One bingo card: 25 cells as a 5x5 grid indexed [row, column] (column = letter, B 0 to O 4).
// On creation it draws its 25 numbers from the match stream (row by row), daubs and marks its
// free centre without a Marked event, and registers with the cards collection. It keeps the map
// of marked numbers from its cells' events, recounts its daubed cells every frame and lets the
// collection switch its input. It never reports itself finished.
//
// Careful: the creation step runs once the card's template is built; a card made inside an outer
// batch draws only when that batch ends.
#include <array>
#include <cstdint>
#include <vector>

#include "card/CardNumberView.h"
#include "core/BingoCardNumbersGenerator.h"
#include "core/IBingoCardViewController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/time/Routine.h"
#include "platform/ui/Sprite.h"

namespace qm {
class AudioSource;
class Button;
class RectTransform;
class SceneObject;
}  // namespace qm

namespace quill {

class BingoCardView : public qm::Component, public IBingoCardViewController {
  public:
    template <class T>
    using Grid = std::array<std::array<T, 5>, 5>;

    // Set by the scene.
    qm::Ref<qm::SceneObject> _numbersPanel;
    qm::Ref<qm::SceneObject> _badBingoPanel;
    qm::Ref<qm::SceneObject> _winBingoPanel;
    qm::Ref<qm::Button> _bingoButton;
    qm::Ref<qm::AudioSource> _badBingoAudioSource;
    qm::Ref<qm::AudioSource> _winBingoAudioSource;

    // The cell at grid [X - 1, Y - 1] for _cardNumberView_XY (X the row, Y the column: 1 = B).
    qm::Ref<CardNumberView> _cardNumberView_11, _cardNumberView_21, _cardNumberView_31,
        _cardNumberView_41, _cardNumberView_51;
    qm::Ref<CardNumberView> _cardNumberView_12, _cardNumberView_22, _cardNumberView_32,
        _cardNumberView_42, _cardNumberView_52;
    qm::Ref<CardNumberView> _cardNumberView_13, _cardNumberView_23, _cardNumberView_33,
        _cardNumberView_43, _cardNumberView_53;
    qm::Ref<CardNumberView> _cardNumberView_14, _cardNumberView_24, _cardNumberView_34,
        _cardNumberView_44, _cardNumberView_54;
    qm::Ref<CardNumberView> _cardNumberView_15, _cardNumberView_25, _cardNumberView_35,
        _cardNumberView_45, _cardNumberView_55;

    // The bingo button's pictures: no line qualifies, a line qualifies. Set by the scene.
    qm::SpriteRef normalsprite;
    qm::SpriteRef bingosprite;
    // The full-card ending's falling ball and its container (found at completion).
    qm::Template fallingBallPrefab;
    qm::Ref<qm::SceneObject> stackContainer;
    // The claim's state: some line qualifies now; the full-card ending has started.
    bool isbingoactive = false;
    bool pass = false;
    // The ball pick's offered ball, where its balls appear, and the tube it fades.
    qm::Template bingoBallPrefab;
    qm::Ref<qm::RectTransform> targetPosition1, targetPosition2, targetPosition3, targetPosition4;
    qm::Ref<qm::SceneObject> bingoBallsTubeViewObject;
    std::vector<std::int32_t> shuffledIndexes;
    std::vector<qm::Ref<CardNumberView>> undaubbedViews;

    // IBingoCardViewController.
    BingoCardStateEvent& BadBingoStated() override { return _badBingoStated; }
    BingoCardStateEvent& WinBingoStated() override { return _winBingoStated; }
    bool Finished() const override { return _finished; }
    bool IsWinBingo() const override { return _isWinBingo; }
    // Tolerates a card without a bingo button.
    void DisableCard() override;
    void EnableCard() override;

    std::int32_t DaubbedCount() const { return daubbedCount; }
    std::int32_t CountDaubbedNumbers();
    void DisableCardNumbersInput();
    void EnableCardNumbersInput();
    void activatebingobutton();
    void Deactivatebingobutton();
    // Stops the ball tube showing new balls (a match's end).
    void Pausegeneration();
    // The full-card ending; the each-frame step starts it once all 25 cells are daubed.
    void completeanim();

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
            for (const qm::Ref<CardNumberView>& cell : row) {
                if (CardNumberView* view = cell.get()) actor(*view);
            }
        }
    }
    CardNumberView* FindCardNumberViewByNumber(std::int32_t number) const;

    // The claim: evaluated every frame, judged on a press.
    void CheckForBingoAndUpdateButton();
    void OnBingoButtonPressed();
    qm::Routine WaitAndPrintMessage(float waitTime);
    // The ball pick's shuffle of undaubbedViews: n - 1 stream draws for n views.
    void InitializeShuffledIndexes();

    Grid<std::int32_t> _markedNumbersMap{};
    Grid<qm::Ref<CardNumberView>> _cardNumberViewsMap{};
    BingoCardNumbers _numbersOnCard{};
    std::int32_t daubbedCount = 0;
    // Lines that qualify now, and lines already claimed.
    std::vector<std::vector<std::int32_t>> fullMarkedLines;
    std::vector<std::vector<std::int32_t>> _daubbedLines;
    BingoCardStateEvent _badBingoStated;
    BingoCardStateEvent _winBingoStated;
    bool _finished = false;
    bool _isWinBingo = false;
};

}  // namespace quill
