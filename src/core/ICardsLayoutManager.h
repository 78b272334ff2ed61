#pragma once
// Places freshly created cards (their scene objects, in creation order) in the screen container
// prepared for their count.
namespace engine {
class SceneObject;
}

namespace game {

class ICardsLayoutManager {
  public:
    virtual ~ICardsLayoutManager() = default;
    virtual void LayoutOneCard(engine::SceneObject& firstCard) = 0;
    virtual void LayoutTwoCards(engine::SceneObject& firstCard,
                                engine::SceneObject& secondCard) = 0;
    virtual void LayoutThreeCards(engine::SceneObject& firstCard, engine::SceneObject& secondCard,
                                  engine::SceneObject& thirdCard) = 0;
    virtual void LayoutFourCards(engine::SceneObject& firstCard, engine::SceneObject& secondCard,
                                 engine::SceneObject& thirdCard,
                                 engine::SceneObject& fourthCard) = 0;
};

}  // namespace game
