/*
 * Builds the cards for the chosen layout, then passes them to the scene's layout manager in the
 * order they were made. Each card is created in a batch of its own, placed at the panel's anchored
 * position and then parented, so one card is complete before the next begins. The layout manager
 * is looked up only after all the cards exist.
 */
#include "core/BingoCardsFactory.h"

#include <stdexcept>

#include "core/CoreGameObjectsLocator.h"
#include "core/ICardsLayoutManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace quill {

void BingoCardsFactory::CreateAndLayout(BingoCardsLayout layout) {
    qm::Scene& scene = object().scene();
    switch (layout) {
        case BingoCardsLayout::SingleCard: {
            qm::SceneObject& first = InstantiateCard();
            CoreGameObjectsLocator::Default().CardsLayoutManager(scene)->LayoutOneCard(first);
            break;
        }
        case BingoCardsLayout::TwoCards: {
            // Separate statements fix the creation order, and with it which card gets which draws.
            // Written as arguments of one call, the cards could be created in either order,
            // because C++ does not fix the order in which arguments are evaluated.
            qm::SceneObject& first = InstantiateCard();
            qm::SceneObject& second = InstantiateCard();
            CoreGameObjectsLocator::Default().CardsLayoutManager(scene)->LayoutTwoCards(first,
                                                                                        second);
            break;
        }
        case BingoCardsLayout::ThreeCards: {
            qm::SceneObject& first = InstantiateCard();
            qm::SceneObject& second = InstantiateCard();
            qm::SceneObject& third = InstantiateCard();
            CoreGameObjectsLocator::Default().CardsLayoutManager(scene)->LayoutThreeCards(
                first, second, third);
            break;
        }
        case BingoCardsLayout::FourCards: {
            qm::SceneObject& first = InstantiateCard();
            qm::SceneObject& second = InstantiateCard();
            qm::SceneObject& third = InstantiateCard();
            qm::SceneObject& fourth = InstantiateCard();
            CoreGameObjectsLocator::Default().CardsLayoutManager(scene)->LayoutFourCards(
                first, second, third, fourth);
            break;
        }
        default:
            break;  // not a layout: nothing is created
    }
}

qm::SceneObject& BingoCardsFactory::InstantiateCard() {
    qm::SceneObject& panel = *cardpanel;
    const qm::RectTransform* panelRect = panel.get<qm::RectTransform>();
    // Checked before the template runs, so a panel without a rectangle leaves no half-placed card
    // behind.
    if (panelRect == nullptr) throw std::runtime_error("cardpanel has no rectangle");
    const qm::Vec2 at = panelRect->anchoredPosition();

    qm::Scene& scene = object().scene();
    qm::SceneObject* card = nullptr;
    {
        // The card's creation step runs as this batch ends, at (x, y, 0) and before it is
        // parented, so its draws are all made before the next card is built.
        qm::Scene::Batch batch(scene);
        card = &_bingoCardPrefab(scene);
        // Set while the batch is still open, so the card's creation step already finds it at this
        // position.
        card->setPosition({at.x, at.y, 0});
    }
    // Has to follow the batch: inside it, the card would be under the panel before its creation
    // step ran.
    card->setParent(&panel, true);  // careful: keeps the world placement
    return *card;
}

}  // namespace quill
