/*
 * Arranges the created cards by their count: it shows the matching container, then stretches a
 * single card or makes several cards the container's children. Creation hides the containers, so a
 * layout call must come after it or its container would be hidden again. A layout call hides no
 * other container, so two different layouts in one scene would both stay visible.
 */
#include "core/CardsLayoutManager.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace game {

void CardsLayoutManager::onCreate() {
    for (const auto* layout :
         {&_singleCardLayout, &_twoCardsLayout, &_threeCardsLayout, &_fourCardsLayout}) {
        // A container the scene left unset is skipped, so only the layouts actually used need one.
        if (*layout) (*layout)->object().setActive(false);
    }
}

// Dereferences without a test: the container for the requested layout must be set.
void CardsLayoutManager::Show(const engine::Ref<engine::RectTransform>& layout) {
    layout->object().setActive(true);
}

void CardsLayoutManager::AttachToLayout(engine::SceneObject& card, engine::RectTransform& layout) {
    card.setParent(&layout.object(), false);
    // The factory parented the card keeping its world placement, which may have changed its local
    // scale; under a panel of scale 2 it could be 0.5. Resetting it gives all cards the
    // container's own scale.
    card.setLocalScale({1, 1, 1});
}

void CardsLayoutManager::LayoutOneCard(engine::SceneObject& firstCard) {
    Show(_singleCardLayout);
    firstCard.setLocalScale({1, 1, 1});
    const engine::Vec3 p = firstCard.localPosition();
    // Only z is cleared here, which puts the card in its parent's plane.
    firstCard.setLocalPosition({p.x, p.y, 0});
    // Both corners on their anchors: the card fills the area its anchors span in the card panel.
    if (auto* rect = firstCard.get<engine::RectTransform>()) rect->setOffsets({0, 0}, {0, 0});
}

void CardsLayoutManager::LayoutTwoCards(engine::SceneObject& firstCard,
                                        engine::SceneObject& secondCard) {
    Show(_twoCardsLayout);
    // Each call appends a child, so swapping these lines would swap the cards' places in the
    // container.
    AttachToLayout(firstCard, *_twoCardsLayout);
    AttachToLayout(secondCard, *_twoCardsLayout);
}

void CardsLayoutManager::LayoutThreeCards(engine::SceneObject& firstCard,
                                          engine::SceneObject& secondCard,
                                          engine::SceneObject& thirdCard) {
    Show(_threeCardsLayout);
    AttachToLayout(firstCard, *_threeCardsLayout);
    AttachToLayout(secondCard, *_threeCardsLayout);
    AttachToLayout(thirdCard, *_threeCardsLayout);
}

void CardsLayoutManager::LayoutFourCards(engine::SceneObject& firstCard,
                                         engine::SceneObject& secondCard,
                                         engine::SceneObject& thirdCard,
                                         engine::SceneObject& fourthCard) {
    Show(_fourCardsLayout);
    AttachToLayout(firstCard, *_fourCardsLayout);
    AttachToLayout(secondCard, *_fourCardsLayout);
    AttachToLayout(thirdCard, *_fourCardsLayout);
    AttachToLayout(fourthCard, *_fourCardsLayout);
}

}  // namespace game
