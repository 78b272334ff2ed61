#pragma once
// A command-line number must be finite: NaN passes every range check (nan < 1 and nan > 3600 are
// both false) and an infinity makes a clock that never runs out or runs out at once. The text is
// quoted when it is refused.
namespace CLI {
class Validator;
}  // namespace CLI

namespace game {

// Refuses a value that reads as NaN or an infinity ("nan", "-inf", "infinity", "1e999").
const CLI::Validator& finiteNumber();

}  // namespace game
