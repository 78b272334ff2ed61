/*
 * Finds the match's shared objects by tag and hands them out as interface references. The scene
 * lookups share one template, which returns its cached reference while that object lives and
 * searches the given scene otherwise. The cache outlives scenes, so a new scene's objects are
 * picked up once the earlier ones are destroyed.
 */
#include "core/CoreGameObjectsLocator.h"

#include "core/BingoCardsCollection.h"
#include "core/Tags.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace game {

CoreGameObjectsLocator& CoreGameObjectsLocator::Default() {
    static CoreGameObjectsLocator _instance;
    return _instance;
}

template <class T>
engine::Ref<T> CoreGameObjectsLocator::LocateCoreGameObject(engine::Scene& scene,
                                                            std::string_view tag,
                                                            engine::Ref<T>& instanceHolder) {
    // A live cached object is returned whatever scene is passed; the scene matters only for a
    // search.
    if (instanceHolder) return instanceHolder;
    instanceHolder.reset();
    engine::SceneObject* tagged = scene.findWithTag(tag);
    // The holder stays empty here, so the next call searches again.
    if (tagged == nullptr) return {};
    for (const auto& component : tagged->components()) {
        // The tag finds the object and the cast finds the component: the first one that implements
        // T is cached. If none does, the empty holder is returned.
        if (engine::Ref<T> found = engine::refAs<T>(component.get())) {
            instanceHolder = found;
            break;
        }
    }
    return instanceHolder;
}

engine::Ref<IBingoBallsSource> CoreGameObjectsLocator::BingoBallsSource(engine::Scene& scene) {
    return LocateCoreGameObject(scene, Tags::BingoBallsSourceTag, _bingoBallsSource);
}

// The collection belongs to no scene, so it needs neither tag nor cache and comes back as a plain
// reference.
IBingoCardsCollection& CoreGameObjectsLocator::CardsCollection() {
    return BingoCardsCollection::Default();
}

engine::Ref<ICardsLayoutManager> CoreGameObjectsLocator::CardsLayoutManager(engine::Scene& scene) {
    return LocateCoreGameObject(scene, Tags::CardsLayoutManagerTag, _cardsLayoutManager);
}

engine::Ref<IBingoCardsFactory> CoreGameObjectsLocator::CardsFactory(engine::Scene& scene) {
    return LocateCoreGameObject(scene, Tags::BingoCardsFactoryTag, _cardsFactory);
}

engine::Ref<IDialogManager> CoreGameObjectsLocator::DialogManager(engine::Scene& scene) {
    return LocateCoreGameObject(scene, Tags::DialogManagerTag, _dialogManager);
}

engine::Ref<IGeneratedNumbersManager> CoreGameObjectsLocator::GeneratedNumbersManager(
    engine::Scene& scene) {
    return LocateCoreGameObject(scene, Tags::GeneratedNumberManagerTag, _generatedNumbersManager);
}

}  // namespace game
