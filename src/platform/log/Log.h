#pragma once
// The debug log: information, warning and error lines, plain text with no prefix.
// Lines go to the installed sink (stderr by default); CaptureLog swaps in a recorder for tests.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;
};

class Log {
  public:
    static void info(std::string_view line) { write(LogLevel::Info, line); }
    static void warning(std::string_view line) { write(LogLevel::Warning, line); }
    static void error(std::string_view line) { write(LogLevel::Error, line); }
    static void write(LogLevel level, std::string_view line);

    // Installs a sink and returns the previous one; nullptr restores stderr.
    static LogSink* setSink(LogSink* sink);
};

// Records every line while it lives, then puts the previous sink back.
class CaptureLog : public LogSink {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    CaptureLog();
    ~CaptureLog() override;
    CaptureLog(const CaptureLog&) = delete;
    CaptureLog& operator=(const CaptureLog&) = delete;

    void write(LogLevel level, std::string_view line) override;

    const std::vector<Line>& lines() const { return lines_; }
    // How many lines at this level read exactly `text`.
    int count(LogLevel level, std::string_view text) const;
    bool has(LogLevel level, std::string_view text) const { return count(level, text) > 0; }
    // True when some line at this level contains `fragment`.
    bool hasContaining(LogLevel level, std::string_view fragment) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<Line> lines_;
    LogSink* previous_ = nullptr;
};

}  // namespace engine
