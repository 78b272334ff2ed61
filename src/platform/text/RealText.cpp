#include "platform/text/RealText.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (lower(text[i]) != word[i]) return false;
    return true;
}

// "nan(" letters, digits and underscores ")"
bool isNanWithChars(std::string_view text) {
    if (text.size() < 5 || !equalsIgnoringCase(text.substr(0, 4), "nan(") || text.back() != ')')
        return false;
    for (const char c : text.substr(4, text.size() - 5)) {
        if (!isDigit(c) && !(lower(c) >= 'a' && lower(c) <= 'z') && c != '_') return false;
    }
    return true;
}

// digits [. digits] or . digits, then an optional exponent; says whether a digit is nonzero.
bool isDecimal(std::string_view text, bool& nonzero) {
    std::size_t i = 0, mantissaDigits = 0;
    nonzero = false;
    auto digits = [&](std::size_t& count) {
        for (; i < text.size() && isDigit(text[i]); ++i, ++count)
            nonzero |= text[i] != '0';
    };
    digits(mantissaDigits);
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits(mantissaDigits);
    }
    if (mantissaDigits == 0) return false;
    const bool mantissaNonzero = nonzero;
    if (i < text.size() && lower(text[i]) == 'e') {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        digits(exponentDigits);
        if (exponentDigits == 0) return false;
    }
    nonzero = mantissaNonzero;
    return i == text.size();
}

// The C locale, made once: its decimal point is '.', whatever setlocale did to the process.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

template <class T>
T fromDecimal(const char* text, char** end);

template <>
float fromDecimal<float>(const char* text, char** end) {
    return strtof_l(text, end, cLocale());
}

template <>
double fromDecimal<double>(const char* text, char** end) {
    return strtod_l(text, end, cLocale());
}

template <class T>
std::optional<T> parse(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view body = negative ? text.substr(1) : text;
    const T sign = negative ? T(-1) : T(1);
    // The special values are made here, not parsed, so a NaN is the same NaN on every build.
    if (equalsIgnoringCase(body, "inf") || equalsIgnoringCase(body, "infinity"))
        return sign * std::numeric_limits<T>::infinity();
    if (equalsIgnoringCase(body, "nan") || isNanWithChars(body))
        return std::copysign(std::numeric_limits<T>::quiet_NaN(), sign);
    bool nonzero = false;
    if (!isDecimal(body, nonzero) || cLocale() == static_cast<locale_t>(nullptr))
        return std::nullopt;
    // Both C libraries this builds on round correctly: the nearest value, ties to even.
    const std::string copy(text);
    char* end = nullptr;
    const T value = fromDecimal<T>(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    if (std::isinf(value) || (value == 0 && nonzero)) return std::nullopt;
    return value;
}

// The decimal digits of a positive finite value: digits[0].digits[1...] x 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Every digit of the value's exact expansion (a binary fraction's expansion ends): the C
// library prints them exactly; only the digits and the exponent are read, so its decimal point
// does not matter.
template <class T>
Decimal exactDigits(T value) {
    // Enough for any of the type's values: a double has at most 767 significant digits, a
    // float 112.
    constexpr int kDigits = sizeof(T) == sizeof(float) ? 120 : 780;
    std::vector<char> text(kDigits + 16);
    const int n =
        std::snprintf(text.data(), text.size(), "%.*e", kDigits, static_cast<double>(value));
    const std::string_view printed(text.data(), static_cast<std::size_t>(n));
    const std::size_t e = printed.rfind('e');
    Decimal out;
    for (const char c : printed.substr(0, e))
        if (isDigit(c)) out.digits += c;
    out.exponent = std::atoi(std::string(printed.substr(e + 1)).c_str());
    while (out.digits.size() > 1 && out.digits.back() == '0')
        out.digits.pop_back();
    return out;
}

template <class T>
bool readsBackAs(const Decimal& d, T value) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    text += "e" + std::to_string(d.exponent);
    const std::optional<T> back = parse<T>(text);
    return back && *back == value;
}

// The first `count` digits rounded up by one unit in the last place (a carry may add a digit).
Decimal nextUp(const Decimal& d, std::size_t count) {
    Decimal up{d.digits.substr(0, count), d.exponent};
    std::size_t i = count;
    while (i > 0 && up.digits[i - 1] == '9')
        up.digits[--i] = '0';
    if (i == 0) {
        up.digits.insert(up.digits.begin(), '1');
        up.digits.pop_back();
        ++up.exponent;
    } else {
        ++up.digits[i - 1];
    }
    return up;
}

// The fewest digits that read back to `value`, the nearest of them to it.
template <class T>
Decimal shortestDigits(T value) {
    const Decimal exact = exactDigits(value);
    for (std::size_t count = 1; count < exact.digits.size(); ++count) {
        Decimal down{exact.digits.substr(0, count), exact.exponent};
        const Decimal up = nextUp(exact, count);
        const bool downReads = readsBackAs(down, value), upReads = readsBackAs(up, value);
        if (!downReads && !upReads) continue;
        if (downReads != upReads) return downReads ? down : up;
        // Both: the nearer, ties to the even last digit (trailing zeros are gone from `exact`).
        const std::string rest = exact.digits.substr(count);
        if (rest == "5") return (down.digits.back() - '0') % 2 == 0 ? down : up;
        return rest[0] >= '5' ? up : down;
    }
    return exact;  // all of its digits, which read back exactly
}

template <class T>
std::string format(T value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    const Decimal d = shortestDigits(std::fabs(value));
    const int count = static_cast<int>(d.digits.size()), e = d.exponent;
    std::string scientific = d.digits.substr(0, 1);
    if (count > 1) scientific += "." + d.digits.substr(1);
    const int exponentDigits = std::max(2, static_cast<int>(std::to_string(std::abs(e)).size()));
    std::string exponent = std::to_string(std::abs(e));
    exponent.insert(0, static_cast<std::size_t>(exponentDigits) - exponent.size(), '0');
    scientific += (e < 0 ? "e-" : "e+") + exponent;
    std::string fixed;
    if (e < 0) {
        fixed = "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + d.digits;
    } else if (count <= e + 1) {
        // A whole number (no float with a fraction reads back from a shorter whole one): its
        // exact digits, as to_chars writes them, not the shortest ones padded with zeros.
        const Decimal whole = exactDigits(std::fabs(value));
        fixed =
            whole.digits +
            std::string(static_cast<std::size_t>(whole.exponent + 1) - whole.digits.size(), '0');
    } else {
        fixed = d.digits.substr(0, static_cast<std::size_t>(e + 1)) + "." +
                d.digits.substr(static_cast<std::size_t>(e + 1));
    }
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

// GCC's library has the floating-point to_chars this stands in for: writing uses it there, many
// times faster (a record writes a number a frame, and the exact digits above cost a long
// printf each), with the same text by definition.
#if defined(__GLIBCXX__)
template <class T>
std::string fastFormat(T value) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : format(value);
}
#else
template <class T>
std::string fastFormat(T value) {
    return format(value);
}
#endif

}  // namespace

std::string formatShortest(float value) {
    return fastFormat(value);
}

std::string formatShortest(double value) {
    return fastFormat(value);
}

std::string formatShortestPortably(float value) {
    return format(value);
}

std::string formatShortestPortably(double value) {
    return format(value);
}

std::optional<float> parseFloat(std::string_view text) {
    return parse<float>(text);
}

std::optional<double> parseDouble(std::string_view text) {
    return parse<double>(text);
}

}  // namespace engine
