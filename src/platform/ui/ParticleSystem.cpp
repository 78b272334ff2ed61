/*
 * Runs a fixed pool of particles through launch, flight and end. Enabling gathers the pool from
 * the children the first time, then either hides every particle or launches it. Each update ages
 * the living ones and moves, scales and fades them, until a spent one is launched again or hidden.
 * The pool holds bare pointers to the children's components, so those must outlive their use here.
 */
#include "platform/ui/ParticleSystem.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

int ParticleSystem::alive() const {
    int n = 0;
    for (const Particle& p : particles_)
        n += p.alive ? 1 : 0;
    return n;
}

void ParticleSystem::onEnable() {
    // Gathered only while the pool is empty, so the remembered alpha is the one from before the
    // first fade. A child lacking either component is skipped.
    if (particles_.empty()) {
        for (SceneObject* child : object().children()) {
            Particle p;
            p.rect = child->get<RectTransform>();
            p.graphic = child->get<Graphic>();
            if (p.rect == nullptr || p.graphic == nullptr) continue;
            p.alpha = p.graphic->color.a;
            particles_.push_back(p);
        }
    }
    // Reduced motion (the tweens' setting) throws nothing, nor does an engine that draws
    // nothing: the particles stay hidden.
    const bool still = engine().tweens().motionReduced() || !engine().drawsFrames();
    for (Particle& p : particles_) {
        if (still) {
            p.alive = false;
            p.rect->object().setActive(false);
        } else {
            launch(p);
        }
    }
}

void ParticleSystem::launch(Particle& p) {
    Random& random = engine().random();
    // Half the spread in radians, to either side of straight up: 360 gives ±pi, the whole circle,
    // and 90 gives ±pi/4.
    const float half = spread_deg * 0.5f * std::numbers::pi_v<float> / 180;
    const float angle = std::numbers::pi_v<float> / 2 + random.range(-half, half);
    const float speed = random.range(minSpeed, maxSpeed);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.age_s = 0;
    p.life_s = random.range(minLife_s, maxLife_s);
    p.alive = true;
    // Every particle starts from the middle of the emitter.
    p.rect->anchorMin = p.rect->anchorMax = {0.5f, 0.5f};
    p.rect->setAnchoredPosition({0, 0});
    p.rect->object().setLocalScale({1, 1, 1});
    p.graphic->color.a = p.alpha;
    p.rect->object().setActive(true);
}

void ParticleSystem::onUpdate() {
    const float dt =
        static_cast<float>(engine().clock().deltaFor(realtime ? TimeMode::Real : TimeMode::Scaled));
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        if (!p.alive) continue;
        p.age_s += dt;
        if (p.age_s >= p.life_s) {
            if (loop) {
                launch(p);
            } else {
                p.alive = false;
                p.rect->object().setActive(false);
            }
            continue;
        }
        p.velocity.y += gravity * dt;
        p.rect->setAnchoredPosition(p.rect->anchoredPosition() + p.velocity * dt);
        const float t = p.age_s / p.life_s;
        // Halfway through a life, with endScale 0.2, the scale is 1 + (0.2 - 1) * 0.5 = 0.6, while
        // the squared fade still leaves 75% of the starting alpha.
        const float s = 1 + (endScale - 1) * t;
        p.rect->object().setLocalScale({s, s, 1});
        p.graphic->color.a = p.alpha * (1 - t * t);
    }
}

}  // namespace engine
