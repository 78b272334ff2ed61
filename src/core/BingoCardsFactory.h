#pragma once
// The card factory, on the object tagged "BingoCardsFactory": creates the layout's cards from the
// card template one after another, each under `cardpanel`, then hands them in creation order to
// the locator's layout manager. A card's creation step (its 25 draws, its registration) has run
// before the next card exists. An unknown layout does nothing.
#include "core/IBingoCardsFactory.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

namespace game {

class BingoCardsFactory : public engine::Component, public IBingoCardsFactory {
  public:
    // Set by the scene: the full card (its BingoCardView and 25 cells), and the object with a
    // rectangle under which every card is created.
    engine::Template _bingoCardPrefab;
    engine::Ref<engine::SceneObject> cardpanel;

    void CreateAndLayout(BingoCardsLayout layout) override;

  private:
    engine::SceneObject& InstantiateCard();
};

}  // namespace game
