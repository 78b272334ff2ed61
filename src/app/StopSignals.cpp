/*
 * Blocks the stop signals for the object's lifetime and has ppoll swap in a mask that admits them,
 * so the handler runs only inside wait(). The handler leaves the number in a process-wide flag,
 * which the constructor clears and caught() reads.
 */
#include "app/StopSignals.h"

#include <poll.h>

#include <iterator>

namespace game {
namespace {

volatile sig_atomic_t gCaught = 0;

extern "C" void takeStopSignal(int signal) {
    // The first signal wins; a later one does not change what caught() reports.
    if (gCaught == 0) gCaught = signal;
}

}  // namespace

StopSignals::StopSignals() {
    gCaught = 0;
    sigset_t stop;
    sigemptyset(&stop);
    for (const int s : kSignals)
        sigaddset(&stop, s);
    // Held back first, so none comes between installing the handler and the first wait.
    sigprocmask(SIG_BLOCK, &stop, &maskBefore_);
    waitMask_ = maskBefore_;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], nullptr, &before_[i]);
        if (before_[i].sa_handler == SIG_IGN) continue;
        struct sigaction take = {};
        take.sa_handler = takeStopSignal;
        sigemptyset(&take.sa_mask);
        sigaction(kSignals[i], &take, nullptr);
        sigdelset(&waitMask_, kSignals[i]);
    }
}

StopSignals::~StopSignals() {
    restore();
}

int StopSignals::wait(pollfd* fds, unsigned count, const timespec* timeout) const {
    return ::ppoll(fds, count, timeout, &waitMask_);
}

int StopSignals::caught() const {
    return gCaught;
}

void StopSignals::restore() const {
    // Handlers go back before the mask, so a signal still pending meets the earlier handling, not
    // takeStopSignal.
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &before_[i], nullptr);
    sigprocmask(SIG_SETMASK, &maskBefore_, nullptr);
}

}  // namespace game
