#pragma once
// StopSignals: while one lives, SIGINT and SIGTERM are held back and only taken inside wait(),
// so whatever the process does between two waits (writing a line, starting a worker) is never
// cut short by them. A signal the process was started ignoring stays ignored. One at a time.
#include <signal.h>
#include <time.h>

struct pollfd;

namespace game {

class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Waits like ppoll() for `fds` (none: only for a signal) at most `timeout` (null: for
    // ever), taking a stop signal if one comes or was held back; returns ppoll's result.
    int wait(pollfd* fds, unsigned count, const timespec* timeout) const;
    // The first stop signal taken, 0 while none was.
    int caught() const;
    // The signals' handling as it was before this object (a worker just forked takes it back,
    // and so does this object when it goes).
    void restore() const;

  private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM};
    struct sigaction before_[2] = {};
    sigset_t maskBefore_{};
    sigset_t waitMask_{};  // the mask before, with the stop signals let through
};

}  // namespace game
