/*
 * Shows the layout area for the number of cards in play and puts the cards in place. Creation
 * hides the areas, and each layout call turns on its own. Two to four cards become children of
 * that area in argument order, while a single card keeps its present parent and is fitted through
 * its offsets. No layout call hides another's area, so calls for different counts would leave both
 * showing.
 */
#include "core/CardsLayoutManager.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace quill {

void CardsLayoutManager::onCreate() {
    for (const auto* layout :
         {&_singleCardLayout, &_twoCardsLayout, &_threeCardsLayout, &_fourCardsLayout}) {
        // An unset area is passed over here, but the layout calls dereference theirs, so an area
        // must be set for each card count that is played.
        if (*layout) (*layout)->object().setActive(false);
    }
}

void CardsLayoutManager::Show(const qm::Ref<qm::RectTransform>& layout) {
    layout->object().setActive(true);
}

// Passing false gives up the world placement that the factory's parenting kept, so the card is
// placed relative to the layout. The scale is set after parenting, so that it is 1 relative to the
// new parent.
void CardsLayoutManager::AttachToLayout(qm::SceneObject& card, qm::RectTransform& layout) {
    card.setParent(&layout.object(), false);
    card.setLocalScale({1, 1, 1});
}

void CardsLayoutManager::LayoutOneCard(qm::SceneObject& firstCard) {
    Show(_singleCardLayout);
    firstCard.setLocalScale({1, 1, 1});
    // Only z is reset; x and y are carried over, which puts the card level with its parent.
    const qm::Vec3 p = firstCard.localPosition();
    firstCard.setLocalPosition({p.x, p.y, 0});
    // Both corners on their anchors: the card fills the area its anchors span in the card panel.
    if (auto* rect = firstCard.get<qm::RectTransform>()) rect->setOffsets({0, 0}, {0, 0});
}

void CardsLayoutManager::LayoutTwoCards(qm::SceneObject& firstCard, qm::SceneObject& secondCard) {
    Show(_twoCardsLayout);
    AttachToLayout(firstCard, *_twoCardsLayout);
    AttachToLayout(secondCard, *_twoCardsLayout);
}

void CardsLayoutManager::LayoutThreeCards(qm::SceneObject& firstCard, qm::SceneObject& secondCard,
                                          qm::SceneObject& thirdCard) {
    Show(_threeCardsLayout);
    AttachToLayout(firstCard, *_threeCardsLayout);
    AttachToLayout(secondCard, *_threeCardsLayout);
    AttachToLayout(thirdCard, *_threeCardsLayout);
}

void CardsLayoutManager::LayoutFourCards(qm::SceneObject& firstCard, qm::SceneObject& secondCard,
                                         qm::SceneObject& thirdCard, qm::SceneObject& fourthCard) {
    Show(_fourCardsLayout);
    AttachToLayout(firstCard, *_fourCardsLayout);
    AttachToLayout(secondCard, *_fourCardsLayout);
    AttachToLayout(thirdCard, *_fourCardsLayout);
    AttachToLayout(fourthCard, *_fourCardsLayout);
}

}  // namespace quill
