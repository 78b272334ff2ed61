#pragma once
// Places freshly created cards (their scene objects, in creation order) in the screen container
// prepared for their count.
namespace qm {
class SceneObject;
}

namespace quill {

class ICardsLayoutManager {
  public:
    virtual ~ICardsLayoutManager() = default;
    virtual void LayoutOneCard(qm::SceneObject& firstCard) = 0;
    virtual void LayoutTwoCards(qm::SceneObject& firstCard, qm::SceneObject& secondCard) = 0;
    virtual void LayoutThreeCards(qm::SceneObject& firstCard, qm::SceneObject& secondCard,
                                  qm::SceneObject& thirdCard) = 0;
    virtual void LayoutFourCards(qm::SceneObject& firstCard, qm::SceneObject& secondCard,
                                 qm::SceneObject& thirdCard, qm::SceneObject& fourthCard) = 0;
};

}  // namespace quill
