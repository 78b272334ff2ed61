/*
 * Gives callers the match's services from a scene: the scene-bound getters pass a tag and their
 * own cache slot to one shared search, which fills the slot. CardsCollection() bypasses the search
 * and needs no scene.
 */
#include "core/CoreGameObjectsLocator.h"

#include "core/BingoCardsCollection.h"
#include "core/Tags.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace quill {

CoreGameObjectsLocator& CoreGameObjectsLocator::Default() {
    static CoreGameObjectsLocator _instance;
    return _instance;
}

// The definition can stay in this source file because the getters that use it are here too.
template <class T>
qm::Ref<T> CoreGameObjectsLocator::LocateCoreGameObject(qm::Scene& scene, std::string_view tag,
                                                        qm::Ref<T>& instanceHolder) {
    // A live cached service wins over the arguments: while it exists, a call with another scene
    // still returns it.
    if (instanceHolder) return instanceHolder;
    instanceHolder.reset();
    qm::SceneObject* tagged = scene.findWithTag(tag);
    if (tagged == nullptr) return {};
    // The tag names an object, so its components are tried in order and the first that converts to
    // T is kept. If none does, the slot stays empty and the next call searches again.
    for (const auto& component : tagged->components()) {
        if (qm::Ref<T> found = qm::refAs<T>(component.get())) {
            instanceHolder = found;
            break;
        }
    }
    return instanceHolder;
}

qm::Ref<IBingoBallsSource> CoreGameObjectsLocator::BingoBallsSource(qm::Scene& scene) {
    return LocateCoreGameObject(scene, Tags::BingoBallsSourceTag, _bingoBallsSource);
}

IBingoCardsCollection& CoreGameObjectsLocator::CardsCollection() {
    return BingoCardsCollection::Default();
}

qm::Ref<ICardsLayoutManager> CoreGameObjectsLocator::CardsLayoutManager(qm::Scene& scene) {
    return LocateCoreGameObject(scene, Tags::CardsLayoutManagerTag, _cardsLayoutManager);
}

qm::Ref<IBingoCardsFactory> CoreGameObjectsLocator::CardsFactory(qm::Scene& scene) {
    return LocateCoreGameObject(scene, Tags::BingoCardsFactoryTag, _cardsFactory);
}

qm::Ref<IDialogManager> CoreGameObjectsLocator::DialogManager(qm::Scene& scene) {
    return LocateCoreGameObject(scene, Tags::DialogManagerTag, _dialogManager);
}

qm::Ref<IGeneratedNumbersManager> CoreGameObjectsLocator::GeneratedNumbersManager(
    qm::Scene& scene) {
    return LocateCoreGameObject(scene, Tags::GeneratedNumberManagerTag, _generatedNumbersManager);
}

}  // namespace quill
