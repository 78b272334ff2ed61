#include "app/FiniteNumber.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/log/QuotedInput.h"

namespace game {

const CLI::Validator& finiteNumber() {
    static const CLI::Validator validator(
        [](std::string& text) -> std::string {
            // Read as the option will read it; text that is no number at all is its error.
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || std::isfinite(value)) return {};
            return engine::quotedInput(text) + " is not a finite number";
        },
        "");
    return validator;
}

}  // namespace game
