#pragma once
// The layout manager, on the object tagged "CardsLayoutManager": shows the container prepared
// for the number of cards and places the cards in it. One card stays under the card panel and is
// stretched over the area its anchors span; two to four cards become the container's children,
// in creation order, keeping their local values, and the container arranges them. All four
// containers are hidden on creation.
#include "core/ICardsLayoutManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class RectTransform;
}

namespace game {

class CardsLayoutManager : public engine::Component, public ICardsLayoutManager {
  public:
    // Set by the scene.
    engine::Ref<engine::RectTransform> _singleCardLayout;
    engine::Ref<engine::RectTransform> _twoCardsLayout;
    engine::Ref<engine::RectTransform> _threeCardsLayout;
    engine::Ref<engine::RectTransform> _fourCardsLayout;

    void LayoutOneCard(engine::SceneObject& firstCard) override;
    void LayoutTwoCards(engine::SceneObject& firstCard, engine::SceneObject& secondCard) override;
    void LayoutThreeCards(engine::SceneObject& firstCard, engine::SceneObject& secondCard,
                          engine::SceneObject& thirdCard) override;
    void LayoutFourCards(engine::SceneObject& firstCard, engine::SceneObject& secondCard,
                         engine::SceneObject& thirdCard, engine::SceneObject& fourthCard) override;

  protected:
    void onCreate() override;

  private:
    static void Show(const engine::Ref<engine::RectTransform>& layout);
    // The card becomes the container's last child with its local values, at scale 1.
    static void AttachToLayout(engine::SceneObject& card, engine::RectTransform& layout);
};

}  // namespace game
