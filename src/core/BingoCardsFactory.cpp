/*
 * Creates one to four cards from the template and passes them to the scene's layout manager. All
 * cards of a layout exist before the manager is looked up, and each one starts at the panel's
 * anchored position as a child of the panel until the manager places it. The scene must therefore
 * supply the template, the panel and a tagged layout manager.
 */
#include "core/BingoCardsFactory.h"

#include <stdexcept>

#include "core/CoreGameObjectsLocator.h"
#include "core/ICardsLayoutManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace game {

void BingoCardsFactory::CreateAndLayout(BingoCardsLayout layout) {
    engine::Scene& scene = object().scene();
    // A value cast from outside the enum, such as 4, reaches the default branch.
    switch (layout) {
        case BingoCardsLayout::SingleCard: {
            engine::SceneObject& first = InstantiateCard();
            CoreGameObjectsLocator::Default().CardsLayoutManager(scene)->LayoutOneCard(first);
            break;
        }
        case BingoCardsLayout::TwoCards: {
            // Each card gets its own statement because C++ does not fix the order in which
            // function arguments are evaluated. Creating the cards inside the layout call could
            // swap which card takes its random draws first.
            engine::SceneObject& first = InstantiateCard();
            engine::SceneObject& second = InstantiateCard();
            CoreGameObjectsLocator::Default().CardsLayoutManager(scene)->LayoutTwoCards(first,
                                                                                        second);
            break;
        }
        case BingoCardsLayout::ThreeCards: {
            engine::SceneObject& first = InstantiateCard();
            engine::SceneObject& second = InstantiateCard();
            engine::SceneObject& third = InstantiateCard();
            CoreGameObjectsLocator::Default().CardsLayoutManager(scene)->LayoutThreeCards(
                first, second, third);
            break;
        }
        case BingoCardsLayout::FourCards: {
            engine::SceneObject& first = InstantiateCard();
            engine::SceneObject& second = InstantiateCard();
            engine::SceneObject& third = InstantiateCard();
            engine::SceneObject& fourth = InstantiateCard();
            CoreGameObjectsLocator::Default().CardsLayoutManager(scene)->LayoutFourCards(
                first, second, third, fourth);
            break;
        }
        default:
            break;  // not a layout: nothing is created
    }
}

engine::SceneObject& BingoCardsFactory::InstantiateCard() {
    engine::SceneObject& panel = *cardpanel;
    const engine::RectTransform* panelRect = panel.get<engine::RectTransform>();
    // Checked before anything is created, so a panel without a rectangle leaves no stray card in
    // the scene.
    if (panelRect == nullptr) throw std::runtime_error("cardpanel has no rectangle");
    const engine::Vec2 at = panelRect->anchoredPosition();

    engine::Scene& scene = object().scene();
    // A pointer declared outside the block, since the batch has to end before the card is parented
    // and returned.
    engine::SceneObject* card = nullptr;
    {
        // The card's creation step runs as this batch ends, at (x, y, 0) and before it is
        // parented, so its draws are all made before the next card is built.
        engine::Scene::Batch batch(scene);
        card = &_bingoCardPrefab(scene);
        card->setPosition({at.x, at.y, 0});
    }
    card->setParent(&panel, true);  // careful: keeps the world placement
    return *card;
}

}  // namespace game
