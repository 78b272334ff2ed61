#pragma once
// `--seed`: exactly the whole numbers a seed holds, 0 to 18446744073709551615, in decimal
// digits. Empty text, a sign, spaces or a number out of range is an error naming the option
// (never a silent 0, clamp or wrap-around).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace game {

std::optional<std::uint64_t> parseSeed(std::string_view text);

CLI::Option* addSeedOption(CLI::App& command, std::optional<std::uint64_t>& seed,
                           const std::string& description);
CLI::Option* addSeedOption(CLI::App& command, std::uint64_t& seed, const std::string& description);

}  // namespace game
