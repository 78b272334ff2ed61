/*
 * Parses text into floats, one per non-blank line, and throws StreamFileError at the first bad
 * one. readStreamFile opens the file and passes its path on as the name that errors carry.
 */
#include "app/StreamFile.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace quill {
namespace {

std::string trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

}  // namespace

std::vector<float> readStream(std::istream& in, const std::string& name) {
    std::vector<float> values;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string text = trimmed(line);
        if (text.empty()) continue;
        const std::string where = name + ", line " + std::to_string(number) + ": ";
        // strtof sets errno but never clears it, so a stale ERANGE would reject a good line.
        errno = 0;
        char* end = nullptr;
        // strtof rounds the decimal text straight to single precision, as the platform would.
        const float value = std::strtof(text.c_str(), &end);
        // A short `end` catches "0.5x"; "nan" and "inf" parse whole and need the finite test.
        if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
            throw StreamFileError(where + "\"" + text + "\" is not a decimal number");
        // Checked after rounding: 0.99999999 becomes 1.0f and is refused.
        if (value < 0 || value >= 1) throw StreamFileError(where + text + " is outside [0, 1)");
        values.push_back(value);
    }
    return values;
}

std::vector<float> readStreamFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw StreamFileError("cannot read the stream file " + path);
    return readStream(in, path);
}

}  // namespace quill
