#pragma once
// A match stream written down: one decimal value in [0, 1) per line, read as a 32-bit float, used
// in file order. Blank lines are skipped; anything else that is not such a value is an error that
// names the line, so a replayed match never runs on a silently different stream.
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace quill {

struct StreamFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<float> readStream(std::istream& in, const std::string& name);
std::vector<float> readStreamFile(const std::string& path);

}  // namespace quill
