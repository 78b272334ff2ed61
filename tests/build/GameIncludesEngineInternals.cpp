// Built only by the test EngineInternalsStayInTheEngine, which passes when this file does not
// compile because the engine's internal header refuses code outside the engine.
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace game {

int bodiesSeenFromTheGame(const engine::PhysicsWorld::Impl& world);

}  // namespace game
