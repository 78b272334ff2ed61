#pragma once
// A base for components of which a scene holds one: on creation it stores the first active
// component of type T in the scene, and Default() hands it out (empty once it is destroyed).
// Derived classes may replace the creation step.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace game {

template <class T>
class SingletonBehaviour : public engine::Component {
  public:
    static T* Default() { return _instance.get(); }

  protected:
    void onCreate() override { _instance = object().scene().template findObjectOfType<T>(); }

  private:
    inline static engine::Ref<T> _instance;
};

}  // namespace game
