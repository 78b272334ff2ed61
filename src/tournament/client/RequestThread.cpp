/*
 * Runs queued jobs one at a time on a private thread and carries their answers back to whichever
 * thread calls deliver(). One mutex guards both queues and the flags, and it is released while a
 * job or an answer runs, so either may queue more work without deadlock.
 */
#include "tournament/client/RequestThread.h"

namespace tournament {

RequestThread::RequestThread() : thread_([this] { loop(); }) {}

RequestThread::~RequestThread() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    changed_.notify_all();
    thread_.join();
}

void RequestThread::run(std::function<void()> job) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    changed_.notify_all();
}

void RequestThread::reply(std::function<void()> answer) {
    const std::lock_guard lock(mutex_);
    answers_.push_back(std::move(answer));
}

void RequestThread::deliver() {
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(mutex_);
        due.swap(answers_);
    }
    for (auto& answer : due)
        answer();
}

void RequestThread::settle() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }
    deliver();
}

void RequestThread::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        // Wakes settle() too, which waits on the same condition variable for an empty queue and no
        // running job.
        changed_.notify_all();
    }
}

}  // namespace tournament
