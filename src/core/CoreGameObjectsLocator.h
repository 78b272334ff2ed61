#pragma once
// The match core's service registry, process-wide (Default() lives across scene loads). Each
// service is found by its tag on first use and cached as a Ref, so once the scene that held it is
// gone the next request searches the given scene again. A missing tag gives an empty Ref and
// caches nothing.
#include <string_view>

#include "core/IBingoBallsSource.h"
#include "core/IBingoCardsCollection.h"
#include "core/IBingoCardsFactory.h"
#include "core/ICardsLayoutManager.h"
#include "core/IDialogManager.h"
#include "displays/IGeneratedNumbersManager.h"
#include "platform/engine/Ref.h"

namespace qm {
class Scene;
}

namespace quill {

class CoreGameObjectsLocator {
  public:
    static CoreGameObjectsLocator& Default();

    CoreGameObjectsLocator(const CoreGameObjectsLocator&) = delete;
    CoreGameObjectsLocator& operator=(const CoreGameObjectsLocator&) = delete;

    qm::Ref<IBingoBallsSource> BingoBallsSource(qm::Scene& scene);
    // The process-wide collection itself; not a scene object, never searched for.
    IBingoCardsCollection& CardsCollection();
    qm::Ref<ICardsLayoutManager> CardsLayoutManager(qm::Scene& scene);
    qm::Ref<IBingoCardsFactory> CardsFactory(qm::Scene& scene);
    qm::Ref<IDialogManager> DialogManager(qm::Scene& scene);
    qm::Ref<IGeneratedNumbersManager> GeneratedNumbersManager(qm::Scene& scene);

  private:
    CoreGameObjectsLocator() = default;

    template <class T>
    static qm::Ref<T> LocateCoreGameObject(qm::Scene& scene, std::string_view tag,
                                           qm::Ref<T>& instanceHolder);

    qm::Ref<IBingoBallsSource> _bingoBallsSource;
    qm::Ref<ICardsLayoutManager> _cardsLayoutManager;
    qm::Ref<IBingoCardsFactory> _cardsFactory;
    qm::Ref<IDialogManager> _dialogManager;
    qm::Ref<IGeneratedNumbersManager> _generatedNumbersManager;
};

}  // namespace quill
