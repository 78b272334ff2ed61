/*
 * Reads --seed as text and converts it strictly to a 64-bit number. Both public overloads share
 * one template, which passes the text through parseSeed and turns a refusal into a CLI11 error
 * quoting the input.
 */
#include "app/SeedOption.h"

#include <CLI/CLI.hpp>

#include <charconv>

#include "platform/log/QuotedInput.h"

namespace game {
namespace {

template <class Target>
CLI::Option* add(CLI::App& command, Target& seed, const std::string& description) {
    // The callback keeps a reference to the target, which must therefore outlive parsing. A
    // refused text leaves the target unchanged.
    return command.add_option_function<std::string>(
        "--seed",
        [&seed](const std::string& text) {
            const auto value = parseSeed(text);
            if (!value) {
                throw CLI::ValidationError(
                    "--seed", engine::quotedInput(text) +
                                  " is not a seed: a whole number from 0 to 18446744073709551615");
            }
            seed = *value;
        },
        description);
}

}  // namespace

std::optional<std::uint64_t> parseSeed(std::string_view text) {
    // Digits only: stream parsers elsewhere would take a sign or spaces and wrap or clamp.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::uint64_t value = 0;
    // from_chars reports overflow instead of wrapping, so 18446744073709551616 is refused, while
    // leading zeros are accepted: "007" is 7.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

CLI::Option* addSeedOption(CLI::App& command, std::optional<std::uint64_t>& seed,
                           const std::string& description) {
    return add(command, seed, description);
}

CLI::Option* addSeedOption(CLI::App& command, std::uint64_t& seed, const std::string& description) {
    return add(command, seed, description);
}

}  // namespace game
