/*
 * Keeps one terminal line current: update() decides whether a redraw is due, line() builds the
 * text, and finish() wipes it. The start time is taken at construction, so the rate covers the
 * object's whole life.
 */
#include "app/batch/BatchProgress.h"

#include <unistd.h>

#include <cmath>
#include <iostream>

namespace game {

BatchProgress::BatchProgress(std::ostream& out, std::string command, std::string unit,
                             double after_s)
    : out_(out), command_(std::move(command)), unit_(std::move(unit)), after_s_(after_s) {}

void BatchProgress::update(std::uint64_t done, std::uint64_t total) {
    const Clock::time_point now = Clock::now();
    const double elapsed_s = std::chrono::duration<double>(now - start_).count();
    if (elapsed_s < after_s_) return;
    // The first showing skips this test, since shown_ holds no real time until then.
    if (showing_ && std::chrono::duration<double>(now - shown_).count() < kEvery_s) return;
    shown_ = now;
    showing_ = true;
    // Back to the line's start, and the rest of an earlier, longer line wiped.
    out_ << '\r' << line(command_, unit_, done, total, elapsed_s) << "\x1b[K" << std::flush;
}

void BatchProgress::finish() {
    if (!showing_) return;
    out_ << "\r\x1b[K" << std::flush;
    showing_ = false;
}

std::string BatchProgress::line(const std::string& command, const std::string& unit,
                                std::uint64_t done, std::uint64_t total, double elapsed_s) {
    std::string text =
        command + ": " + std::to_string(done) + " of " + std::to_string(total) + " " + unit;
    // No rate can be worked out yet, and a zero one would be divided by below.
    if (done == 0 || elapsed_s <= 0) return text;
    const double rate = static_cast<double>(done) / elapsed_s;
    text += ", " + std::to_string(std::llround(rate)) + " a second";
    // 4000 of 10000 in 4 s is 1000 a second, so 6 s left. `done` must not exceed `total`, or the
    // unsigned difference wraps.
    const double left_s = static_cast<double>(total - done) / rate;
    text += ", " + std::to_string(std::llround(std::ceil(left_s))) + " s left";
    return text;
}

std::ostream* BatchProgress::terminalStderr(std::ostream& err) {
    return &err == &std::cerr && ::isatty(STDERR_FILENO) == 1 ? &std::cerr : nullptr;
}

}  // namespace game
