#pragma once
// BatchProgress: one line on a terminal that says how far a long batch has come ("quillmere
// simulate: 4210 of 10000 matches, 1020 a second, 6 s left"), rewritten in place at most a few
// times a second and shown only once the batch has run for `after_s`, so that short batches
// print nothing. finish() wipes it, leaving the terminal as it was. Only for a terminal: a file
// or a pipe must never get it (BatchProgress::terminalStderr() tells).
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace game {

class BatchProgress {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kAfter_s = 2.0;
    static constexpr double kEvery_s = 0.25;

    BatchProgress(std::ostream& out, std::string command, std::string unit,
                  double after_s = kAfter_s);

    // `done` of `total` finished; shown when due.
    void update(std::uint64_t done, std::uint64_t total);
    void finish();

    // The text for `done` of `total` after `elapsed_s`.
    static std::string line(const std::string& command, const std::string& unit, std::uint64_t done,
                            std::uint64_t total, double elapsed_s);
    // std::cerr when it is this process's standard error and that is a terminal; else null.
    static std::ostream* terminalStderr(std::ostream& err);

  private:
    std::ostream& out_;
    std::string command_, unit_;
    double after_s_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point shown_{};
    bool showing_ = false;
};

}  // namespace game
