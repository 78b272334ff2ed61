#pragma once
// RealText: floating-point numbers to text and back, exactly and in the C locale whatever the
// process's locale, as std::to_chars and std::from_chars do: some standard libraries
// (emscripten's) have no floating-point overloads of those, and a match record must read and
// write the same texts on every build.
// Reading takes the grammar of from_chars's general format: an optional minus, digits with an
// optional point and exponent, "inf", "infinity", "nan" or "nan(chars)", in any case; nothing
// else (no plus sign, no spaces, no hexadecimal). The value is correctly rounded.
// Writing gives what to_chars(first, last, value) gives: the fewest digits that read back to
// the same value (the nearest such, ties to even), in fixed or scientific notation, whichever is
// shorter (fixed on a tie): "0.1", "1e+20", "-0", "inf", "nan".
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The value, or none when the text is not such a number or its value lies beyond the type's
// range (a finite text that would round to an infinity, or to zero from nonzero digits).
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

std::string formatShortest(float value);
std::string formatShortest(double value);

// The writer a library without floating-point to_chars uses; where to_chars exists,
// formatShortest() is to_chars itself, and this stays reachable for the tests that hold the two
// to the same text.
std::string formatShortestPortably(float value);
std::string formatShortestPortably(double value);

}  // namespace engine
