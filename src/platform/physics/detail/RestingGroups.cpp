/*
 * Puts whole heaps of touching bodies to sleep once they have been slow long enough. After a step,
 * one pass updates the slow timers; if some timer is full, a second walks the contacts out from
 * such bodies and puts a group to sleep only if all of it has rested.
 */
#include "platform/physics/detail/RestingGroups.h"

#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace engine {
namespace {

Rigidbody2D* rigidbodyOf(b2Body* body) {
    return reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
}

}  // namespace

void RestingGroups::afterStep(const std::vector<Rigidbody2D*>& bodies, float dt_s) {
    ++step_;
    bool anyResting = false;
    for (Rigidbody2D* rb : bodies) {
        b2Body* body = rb->body_;
        // A kinematic body moves as game code drives it: never put it to sleep.
        const bool slow =
            rb->restSpeed > 0 && body->IsAwake() && body->GetType() == b2_dynamicBody &&
            body->GetLinearVelocity().Length() * PhysicsWorld::kUnitsPerMetre < rb->restSpeed;
        // One fast step restarts the count: at steps of 0.02 s a body needs 13 slow ones in a row
        // (0.26 s) to reach 0.25 s.
        rb->slowFor_s_ = slow ? rb->slowFor_s_ + dt_s : 0;
        anyResting = anyResting || rb->slowFor_s_ >= Rigidbody2D::kRestTime_s;
    }
    if (!anyResting) return;
    for (Rigidbody2D* rb : bodies) {
        if (rb->groupedInStep_ == step_ || rb->slowFor_s_ < Rigidbody2D::kRestTime_s) continue;
        if (!collect(*rb)) continue;
        for (Rigidbody2D* member : group_) {
            member->body_->SetAwake(false);
            member->slowFor_s_ = 0;
        }
    }
}

bool RestingGroups::collect(Rigidbody2D& seed) {
    group_.clear();
    pending_.clear();
    pending_.push_back(seed.body_);
    seed.groupedInStep_ = step_;
    // A body that has not rested does not end the walk: stopping there would leave the far side
    // unstamped, and a later seed there would skip this stamped body and put its own part to sleep
    // alone.
    bool rested = true;
    while (!pending_.empty()) {
        b2Body* body = pending_.back();
        pending_.pop_back();
        Rigidbody2D* rb = rigidbodyOf(body);
        group_.push_back(rb);
        // A body already asleep has rested; Box2D wakes it with the group if the group wakes.
        if (body->IsAwake() && rb->slowFor_s_ < Rigidbody2D::kRestTime_s) rested = false;
        for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) {
            b2Body* other = edge->other;
            // Static bodies do not join groups, so two heaps on one floor rest separately.
            if (other->GetType() == b2_staticBody || !edge->contact->IsTouching() ||
                !edge->contact->IsEnabled()) {
                continue;
            }
            Rigidbody2D* next = rigidbodyOf(other);
            if (next == nullptr || next->groupedInStep_ == step_) continue;
            next->groupedInStep_ = step_;
            pending_.push_back(other);
        }
    }
    return rested;
}

}  // namespace engine
