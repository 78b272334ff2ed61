/*
 * Routes each debug line to the one installed sink, or to stderr when there is none. A CaptureLog
 * installs itself on construction, records lines for its queries, and reinstates the sink it
 * replaced on destruction.
 */
#include "platform/log/Log.h"

#include <cstdio>

namespace engine {
namespace {

LogSink* g_sink = nullptr;

}  // namespace

void Log::write(LogLevel level, std::string_view line) {
    if (g_sink != nullptr) {
        g_sink->write(level, line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

LogSink* Log::setSink(LogSink* sink) {
    LogSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

CaptureLog::CaptureLog() : previous_(Log::setSink(this)) {}

CaptureLog::~CaptureLog() {
    // Nested captures must end in reverse order: ending the outer one first would leave the inner
    // to reinstate a sink already gone.
    Log::setSink(previous_);
}

void CaptureLog::write(LogLevel level, std::string_view line) {
    lines_.push_back({level, std::string(line)});
}

int CaptureLog::count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (const Line& l : lines_) {
        if (l.level == level && l.text == text) ++n;
    }
    return n;
}

bool CaptureLog::hasContaining(LogLevel level, std::string_view fragment) const {
    for (const Line& l : lines_) {
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
