/*
 * Creates a fixed set of ball views under one parent and hands out a disabled one on request. The
 * pool keeps no record of loans: a view is free whenever IsDisabled() says so. A caller must
 * therefore enable the view it receives before asking again, or it may get the same one twice.
 */
#include "displays/BingoBallObjectPool.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "displays/BingoBallView.h"
#include "platform/engine/SceneObject.h"

namespace game {

BingoBallObjectPool::BingoBallObjectPool(engine::SceneObject& bingoBallViewParentTransform,
                                         engine::Template bingoBallPrefab,
                                         std::int32_t prefabInstancesCount)
    : _bingoBallPrefab(std::move(bingoBallPrefab)),
      _bingoBallViewParentTransform(bingoBallViewParentTransform),
      _prefabInstancesCount(prefabInstancesCount) {
    // Passes the member, because the parameter has already been moved from.
    InitializePool(_bingoBallPrefab, bingoBallViewParentTransform, _prefabInstancesCount);
}

void BingoBallObjectPool::InitializePool(const engine::Template& prefab,
                                         engine::SceneObject& parentTransform,
                                         std::int32_t instancesCount) {
    if (instancesCount <= 0) {
        throw std::invalid_argument(
            "Can't initialize objects pool. Instances count should be greater than zero");
    }
    _bingoBallsPool.reserve(static_cast<std::size_t>(instancesCount));
    engine::Scene& scene = parentTransform.scene();
    for (std::int32_t i = 0; i < instancesCount; ++i) {
        engine::SceneObject& copy = scene.instantiate(prefab);
        copy.setPosition(parentTransform.position());
        copy.setName("BingoBallView_" + std::to_string(i));
        copy.setParent(&parentTransform, true);
        // Set after parenting, so the local scale ends at 1 whatever the parenting did to it.
        copy.setLocalScale({1, 1, 1});
        auto* view = copy.get<BingoBallView>();
        if (view == nullptr) throw std::runtime_error("The ball template has no BingoBallView");
        // Each view starts disabled, which is what marks it as available.
        view->Disable();
        _bingoBallsPool.emplace_back(view);
    }
}

// Scans from the first view created, skipping destroyed ones. The pool never grows, so callers
// must handle the empty Ref returned when no view is free.
engine::Ref<BingoBallView> BingoBallObjectPool::GetBingoBallView() const {
    for (const engine::Ref<BingoBallView>& view : _bingoBallsPool) {
        if (view && view->IsDisabled()) return view;
    }
    return {};
}

}  // namespace game
