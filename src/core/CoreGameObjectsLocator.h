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

namespace engine {
class Scene;
}

namespace game {

class CoreGameObjectsLocator {
  public:
    static CoreGameObjectsLocator& Default();

    CoreGameObjectsLocator(const CoreGameObjectsLocator&) = delete;
    CoreGameObjectsLocator& operator=(const CoreGameObjectsLocator&) = delete;

    engine::Ref<IBingoBallsSource> BingoBallsSource(engine::Scene& scene);
    // The process-wide collection itself; not a scene object, never searched for.
    IBingoCardsCollection& CardsCollection();
    engine::Ref<ICardsLayoutManager> CardsLayoutManager(engine::Scene& scene);
    engine::Ref<IBingoCardsFactory> CardsFactory(engine::Scene& scene);
    engine::Ref<IDialogManager> DialogManager(engine::Scene& scene);
    engine::Ref<IGeneratedNumbersManager> GeneratedNumbersManager(engine::Scene& scene);

  private:
    CoreGameObjectsLocator() = default;

    template <class T>
    static engine::Ref<T> LocateCoreGameObject(engine::Scene& scene, std::string_view tag,
                                               engine::Ref<T>& instanceHolder);

    engine::Ref<IBingoBallsSource> _bingoBallsSource;
    engine::Ref<ICardsLayoutManager> _cardsLayoutManager;
    engine::Ref<IBingoCardsFactory> _cardsFactory;
    engine::Ref<IDialogManager> _dialogManager;
    engine::Ref<IGeneratedNumbersManager> _generatedNumbersManager;
};

}  // namespace game
