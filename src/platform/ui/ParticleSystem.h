#pragma once
// ParticleSystem: a burst of small pictures thrown out from the middle of its rectangle each time
// it is shown. The particles are the object's children (a fixed pool the scene builds), so a
// running effect allocates nothing: each gets a direction, a speed and a life from the engine's
// own generator, falls with gravity, shrinks and fades, and hides when its life is over. With
// `loop` a spent particle starts again until the object is hidden; without it the effect ends.
// While motion is reduced (TweenManager::setMotionReduced), or in an engine that draws nothing
// (Engine::drawsFrames), a showing throws nothing.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Graphic;
class RectTransform;

class ParticleSystem : public Component {
  public:
    float minSpeed = 250, maxSpeed = 700;  // canvas units per second
    float minLife_s = 0.6f, maxLife_s = 1.4f;
    float gravity = -900;    // canvas units per second², negative falls
    float spread_deg = 360;  // around straight up
    float endScale = 0.2f;
    bool loop = false;
    bool realtime = false;  // count real time, not game time

    // Particles still alive.
    int alive() const;

  protected:
    void onEnable() override;
    void onUpdate() override;

  private:
    struct Particle {
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;
        Vec2 velocity{};
        float age_s = 0, life_s = 0;
        float alpha = 1;
        bool alive = false;
    };
    void launch(Particle& p);

    std::vector<Particle> particles_;
};

}  // namespace engine
