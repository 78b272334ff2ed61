#include "platform/log/QuotedInput.h"

namespace engine {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`; 0 when it holds none
// (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
std::size_t sequenceAt(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

struct Shown {
    std::size_t characters = 0, bytes = 0;
};

// Appends at most `limit` characters of `text`, each escaped when it is a control character, a
// byte that is not UTF-8, or one of `alsoEscaped`; returns what it took.
Shown append(std::string& out, std::string_view text, std::size_t limit,
             std::string_view alsoEscaped) {
    static constexpr char kHex[] = "0123456789abcdef";
    Shown shown;
    while (shown.bytes < text.size() && shown.characters < limit) {
        const std::string_view rest = text.substr(shown.bytes);
        const std::size_t length = sequenceAt(rest);
        const std::string_view one = rest.substr(0, length == 0 ? 1 : length);
        const auto lead = static_cast<unsigned char>(one[0]);
        const bool c1 = length == 2 && lead == 0xC2 && static_cast<unsigned char>(one[1]) < 0xA0;
        if (length == 0 || lead < 0x20 || lead == 0x7F || c1 ||
            alsoEscaped.find(one[0]) != std::string_view::npos) {
            for (const char c : one) {
                const auto b = static_cast<unsigned char>(c);
                out += "\\x";
                out += kHex[b >> 4];
                out += kHex[b & 0xF];
            }
        } else {
            out += one;
        }
        shown.bytes += one.size();
        ++shown.characters;
    }
    return shown;
}

}  // namespace

std::string quotedInput(std::string_view start, std::size_t bytes) {
    std::string out = "\"";
    const Shown shown = append(out, start, kQuotedCharacters, "\"\\");
    out += '"';
    if (bytes > shown.bytes) out += "... (" + std::to_string(bytes) + " bytes)";
    return out;
}

std::string quotedInput(std::string_view text) {
    // No character takes more than four bytes: the rest is never looked at.
    return quotedInput(text.substr(0, kQuotedCharacters * 4), text.size());
}

std::string withoutControls(std::string_view message) {
    std::string out;
    std::size_t line = 0;
    for (std::size_t end; (end = message.find('\n', line)) != std::string_view::npos;
         line = end + 1) {
        append(out, message.substr(line, end - line), std::string_view::npos, "");
        out += '\n';
    }
    append(out, message.substr(line), std::string_view::npos, "");
    return out;
}

}  // namespace engine
