#pragma once
// RequestThread: runs blocking work (HTTP calls) one at a time, in order, on a thread of its
// own, and hands each one's answer back to the main thread: what a job posts with `reply` runs
// in the next deliver() there. So the caller's operations return at once and their callbacks
// come later on the main thread, as MatchPlatform's contract wants. Dropping it waits for the
// job running and drops those queued; their answers are never delivered.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tournament {

class RequestThread {
  public:
    RequestThread();
    ~RequestThread();
    RequestThread(const RequestThread&) = delete;
    RequestThread& operator=(const RequestThread&) = delete;

    // Runs `job` on the request thread, after those queued before it.
    void run(std::function<void()> job);
    // From a job: `answer` runs on the main thread at its next deliver().
    void reply(std::function<void()> answer);
    // Main thread: runs the answers posted so far, in order.
    void deliver();
    // Main thread: waits until every job queued so far has run, then delivers.
    void settle();

  private:
    void loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::function<void()>> answers_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace tournament
