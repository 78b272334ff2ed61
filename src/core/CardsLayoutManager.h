#pragma once
// The layout manager, on the object tagged "CardsLayoutManager": shows the container prepared
// for the number of cards and places the cards in it. One card stays under the card panel and is
// stretched over the area its anchors span; two to four cards become the container's children,
// in creation order, keeping their local values, and the container arranges them. All four
// containers are hidden on creation.
#include "core/ICardsLayoutManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace qm {
class RectTransform;
}

namespace quill {

class CardsLayoutManager : public qm::Component, public ICardsLayoutManager {
  public:
    // Set by the scene.
    qm::Ref<qm::RectTransform> _singleCardLayout;
    qm::Ref<qm::RectTransform> _twoCardsLayout;
    qm::Ref<qm::RectTransform> _threeCardsLayout;
    qm::Ref<qm::RectTransform> _fourCardsLayout;

    void LayoutOneCard(qm::SceneObject& firstCard) override;
    void LayoutTwoCards(qm::SceneObject& firstCard, qm::SceneObject& secondCard) override;
    void LayoutThreeCards(qm::SceneObject& firstCard, qm::SceneObject& secondCard,
                          qm::SceneObject& thirdCard) override;
    void LayoutFourCards(qm::SceneObject& firstCard, qm::SceneObject& secondCard,
                         qm::SceneObject& thirdCard, qm::SceneObject& fourthCard) override;

  protected:
    void onCreate() override;

  private:
    static void Show(const qm::Ref<qm::RectTransform>& layout);
    // The card becomes the container's last child with its local values, at scale 1.
    static void AttachToLayout(qm::SceneObject& card, qm::RectTransform& layout);
};

}  // namespace quill
