#pragma once
// The tube's ball views, all made up front from the template and kept hidden under the parent
// (named BingoBallView_0, BingoBallView_1, ...). A view is free while its object is hidden;
// nothing is created or destroyed during play.
#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

namespace game {

class BingoBallView;

class BingoBallObjectPool {
  public:
    // Throws "Can't initialize objects pool. Instances count should be greater than zero" for
    // a count of zero or less.
    BingoBallObjectPool(engine::SceneObject& bingoBallViewParentTransform,
                        engine::Template bingoBallPrefab, std::int32_t prefabInstancesCount);

    // The first hidden view in pool order; empty when every view is shown.
    engine::Ref<BingoBallView> GetBingoBallView() const;

    const std::vector<engine::Ref<BingoBallView>>& Views() const { return _bingoBallsPool; }

  private:
    void InitializePool(const engine::Template& prefab, engine::SceneObject& parentTransform,
                        std::int32_t instancesCount);

    engine::Template _bingoBallPrefab;
    engine::Ref<engine::SceneObject> _bingoBallViewParentTransform;
    std::int32_t _prefabInstancesCount;
    std::vector<engine::Ref<BingoBallView>> _bingoBallsPool;
};

}  // namespace game
