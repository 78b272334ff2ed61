#pragma once
// Slider: a value between minValue and maxValue (0..1 by default) set by code or by pressing
// along its rectangle. The fill image's fill amount follows the normalized value; the handle, if
// any, is placed along the rectangle. valueChanged fires only when the value really changes.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace engine {

class Image;
class SceneObject;

class Slider : public Component {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool interactable = true;
    Image* fill = nullptr;
    SceneObject* handle = nullptr;
    Event<float> valueChanged;

    float value() const { return value_; }
    void setValue(float v);  // notifies
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    // A press at a canvas point inside the slider's rectangle.
    void pressAt(Vec2 canvasPoint);

  protected:
    void onStart() override { refresh(); }

  private:
    void refresh();
    float value_ = 0;
};

}  // namespace engine
