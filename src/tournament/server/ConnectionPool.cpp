/*
 * Lends out store connections through leases that return them on destruction, blocking callers
 * while `size` are out.
 */
#include "tournament/server/ConnectionPool.h"

namespace tournament {

ConnectionPool::ConnectionPool(std::string location, std::size_t size)
    : location_(std::move(location)), size_(std::max<std::size_t>(size, 1)) {}

ConnectionPool::Lease::~Lease() {
    // A moved-from lease holds no connection and returns nothing.
    if (pool_ != nullptr && db_) pool_->giveBack(std::move(db_));
}

ConnectionPool::Lease ConnectionPool::acquire() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [this] { return !idle_.empty() || out_ < size_; });
    ++out_;
    if (!idle_.empty()) {
        std::unique_ptr<SqlConnection> db = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(db));
    }
    // Connecting happens outside the lock so others can go on; the slot is already counted in
    // out_, and a failure gives it back.
    lock.unlock();
    try {
        return Lease(*this, connectStore(location_));
    } catch (...) {
        lock.lock();
        --out_;
        freed_.notify_one();
        throw;
    }
}

void ConnectionPool::giveBack(std::unique_ptr<SqlConnection> db) {
    const std::lock_guard lock(mutex_);
    --out_;
    if (db->healthy()) idle_.push_back(std::move(db));
    freed_.notify_one();
}

}  // namespace tournament
