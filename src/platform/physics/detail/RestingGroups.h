#pragma once
// Internal to the physics folder: puts to sleep the groups of touching bodies that have all kept
// below their rest speeds (Rigidbody2D::restSpeed) for Rigidbody2D::kRestTime_s. A group is what
// Box2D solves together: bodies joined by touching contacts, never through a static body. Box2D
// wakes a sleeping group itself when something moving touches it or game code moves it.
#ifndef QUILLMERE_ENGINE_INTERNALS
#error "platform/physics/detail/ is the engine's own: include the physics folder's public headers"
#endif
#include <vector>

class b2Body;

namespace engine {

class Rigidbody2D;

class RestingGroups {
  public:
    // After each world step, over the enabled rigidbodies.
    void afterStep(const std::vector<Rigidbody2D*>& bodies, float dt_s);

  private:
    bool collect(Rigidbody2D& seed);  // fills group_; whether all of it has rested long enough

    unsigned step_ = 0;
    std::vector<Rigidbody2D*> group_;  // kept between steps: no allocation once grown
    std::vector<b2Body*> pending_;
};

}  // namespace engine
