#pragma once
// ConnectionPool: the HTTP side's connections to the store, one per request in flight at most
// `size`, opened when first wanted. A connection that broke (PostgreSQL restarted) is dropped on
// its way back and a fresh one opened next time, so the server heals without a restart.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tournament/server/SqlConnection.h"

namespace tournament {

class ConnectionPool {
  public:
    ConnectionPool(std::string location, std::size_t size);

    class Lease {
      public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> db)
            : pool_(&pool), db_(std::move(db)) {}
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        SqlConnection& operator*() const { return *db_; }

      private:
        ConnectionPool* pool_;
        std::unique_ptr<SqlConnection> db_;
    };
    // Waits while every connection is in use. Throws StoreUnavailable when a new one fails.
    Lease acquire();

  private:
    void giveBack(std::unique_ptr<SqlConnection> db);

    const std::string location_;
    const std::size_t size_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
    std::size_t out_ = 0;  // leased, or being opened
};

}  // namespace tournament
