/*
 * Unwraps the optional ball in the initializer list, because BingoBall has no default constructor
 * and the member must start from a checked value.
 */
#include "core/BingoBallGeneratedEventArgs.h"

#include <stdexcept>

namespace game {
namespace {

const BingoBall& required(const std::optional<BingoBall>& ball) {
    if (!ball) throw std::invalid_argument("Value cannot be null. (Parameter 'ball')");
    return *ball;
}

}  // namespace

BingoBallGeneratedEventArgs::BingoBallGeneratedEventArgs(const std::optional<BingoBall>& ball)
    : ball_(required(ball)) {}

}  // namespace game
