#pragma once
// The match scene's conductor: one second after its start it asks for the card count, has the
// cards created and disabled and shows the countdown; the countdown's Go enables the cards and
// starts the ball caller; when the collection reports every card finished, the caller stops.
#include "core/AllCardsFinishToPlayEventArgs.h"
#include "core/BingoCardsLayout.h"
#include "core/GameSpeed.h"
#include "core/IReadySteadyGoView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

class IBingoCardsCollection;

class GameController : public engine::Component {
  public:
    static constexpr float kShowDialogDelay_s = 1.0f;

    // Set by the scene.
    float _ballGenerationFrequency = kBallEvery_s;
    engine::Ref<IReadySteadyGoView> _readySteadyGoView;

  protected:
    void onCreate() override;
    void onStart() override;
    // The collection outlives the scene: a destroyed controller must never be called.
    void onDestroy() override;

  private:
    void ShowDialog();
    void OnCountOfCardsSelected(BingoCardsLayout layout);
    void OnGo(IReadySteadyGoView& sender, const EventArgs& e);
    void OnAllCardsFinishToPlay(IBingoCardsCollection& sender,
                                const AllCardsFinishToPlayEventArgs& e);
};

}  // namespace game
