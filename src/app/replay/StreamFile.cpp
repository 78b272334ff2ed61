/*
 * Turns lines of text into floats, one per call. open() makes a reader that owns its file stream;
 * next() collects a line, trims it, converts it and checks its range, and the two read functions
 * loop on it until it returns none. The line buffer and line number live in the reader, so each
 * call carries on where the last stopped.
 */
#include "app/replay/StreamFile.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/log/QuotedInput.h"

namespace game {
namespace {

// Strips a trailing '\r' too, so files with CRLF line ends read alike. The result points into the
// caller's buffer.
std::string_view trimmed(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

}  // namespace

StreamReader::StreamReader(std::istream& in, std::string name) : in_(in), name_(std::move(name)) {}

std::unique_ptr<StreamReader> StreamReader::open(const std::string& path) {
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file) throw StreamFileError("cannot read the stream file " + engine::quotedInput(path));
    auto reader = std::make_unique<StreamReader>(*file, path);
    // Moving the pointer leaves the stream itself in place, so the reader's in_ reference stays
    // valid.
    reader->owned_ = std::move(file);
    return reader;
}

std::optional<float> StreamReader::next() {
    while (true) {
        // Careful: never more than kLongestLine bytes of a line in memory, whatever the input.
        line_.clear();
        ++lineNumber_;
        bool ended = false;
        for (int c; (c = in_.get()) != std::char_traits<char>::eof();) {
            if (c == '\n') {
                ended = true;
                break;
            }
            // Tested before the append: 256 bytes fit, spaces included, and a 257th that is not a
            // newline throws.
            if (line_.size() >= kLongestLine) {
                throw StreamFileError(name_ + ", line " + std::to_string(lineNumber_) +
                                      ": longer than " + std::to_string(kLongestLine) +
                                      " bytes, starting " + engine::quotedInput(line_));
            }
            line_.push_back(static_cast<char>(c));
        }
        // A last line without a newline still has bytes here and is parsed.
        if (!ended && line_.empty()) {
            if (in_.bad()) throw StreamFileError("cannot read the stream file " + name_);
            return std::nullopt;
        }
        const std::string text(trimmed(line_));
        if (text.empty()) continue;
        const std::string where = name_ + ", line " + std::to_string(lineNumber_) + ": ";
        // strtof sets errno only on failure, so a stale ERANGE would refuse a good value.
        errno = 0;
        char* end = nullptr;
        // strtof rounds the decimal text straight to single precision, as the platform would.
        const float value = std::strtof(text.c_str(), &end);
        // In "0.5x" the conversion stops at the x, short of the end; "1e50" overflows to ERANGE;
        // "nan" and "inf" do convert, so isfinite refuses them.
        if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
            throw StreamFileError(where + engine::quotedInput(text) + " is not a decimal number");
        // Judged after rounding: "0.99999999" becomes 1.0f and is refused.
        if (value < 0 || value >= 1) {
            throw StreamFileError(
                where +
                (text.size() <= engine::kQuotedCharacters ? text : engine::quotedInput(text)) +
                " is outside [0, 1)");
        }
        return value;
    }
}

std::vector<float> readStream(std::istream& in, const std::string& name) {
    StreamReader reader(in, name);
    std::vector<float> values;
    while (const auto value = reader.next())
        values.push_back(*value);
    return values;
}

std::vector<float> readStreamFile(const std::string& path) {
    auto reader = StreamReader::open(path);
    std::vector<float> values;
    while (const auto value = reader->next())
        values.push_back(*value);
    return values;
}

}  // namespace game
