#pragma once
// A match stream written down: one decimal value in [0, 1) per line, read as a 32-bit float, used
// in file order. Blank lines are skipped; anything else that is not such a value is an error that
// names the line, so a replayed match never runs on a silently different stream. A line longer
// than kLongestLine bytes is refused as soon as it is seen (a value needs a few dozen), so no
// input can make a reader hold more than that; errors quote it as engine::quotedInput() does.
#include <cstddef>
#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

struct StreamFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a stream one value at a time, as a match asks for them.
class StreamReader {
  public:
    static constexpr std::size_t kLongestLine = 256;

    // Reads from `in`, which must outlive the reader; `name` heads its error messages.
    StreamReader(std::istream& in, std::string name);
    // Opens the file; throws StreamFileError when it cannot be read.
    static std::unique_ptr<StreamReader> open(const std::string& path);

    // The next value, or none at the end; throws StreamFileError for a line that is not one.
    std::optional<float> next();

  private:
    std::unique_ptr<std::istream> owned_;
    std::istream& in_;
    std::string name_;
    std::string line_;
    int lineNumber_ = 0;
};

// Every value of the stream.
std::vector<float> readStream(std::istream& in, const std::string& name);
std::vector<float> readStreamFile(const std::string& path);

}  // namespace game
