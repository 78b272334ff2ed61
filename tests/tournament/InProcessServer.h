#pragma once
// A platform server inside the test process, on a free port of 127.0.0.1, over a test store.
#include <memory>
#include <string>
#include <thread>

#include "platform/crypto/Sha256.h"
#include "tournament/SeedRules.h"
#include "tournament/server/ConnectionPool.h"
#include "tournament/server/HttpApi.h"
#include "tournament/server/TournamentService.h"
#include "tournament/server/TournamentStore.h"

namespace tournament::testing {

class InProcessServer {
  public:
    // Players start with 100 coins. `port` 0: any free one.
    explicit InProcessServer(const std::string& location, int port = 0) {
        TournamentStore(*connectStore(location)).prepareSchema();
        pool_ = std::make_unique<ConnectionPool>(location, 8);
        service_ = std::make_unique<TournamentService>(
            *pool_,
            ServiceSettings{.operatorKeyHash = engine::sha256Hex(key), .startingBalance = 100});
        api_ = std::make_unique<HttpApi>(*service_, 8);
        const int bound = api_->bind("127.0.0.1", port);
        if (bound > 0) {
            url = "http://127.0.0.1:" + std::to_string(bound);
            serving_ = std::thread([this] { api_->serve(); });
        }
    }
    ~InProcessServer() {
        api_->stop();
        if (serving_.joinable()) serving_.join();
    }
    InProcessServer(const InProcessServer&) = delete;
    InProcessServer& operator=(const InProcessServer&) = delete;

    const std::string key = randomHex(32);  // the operator's
    std::string url;                        // empty when it could not listen

  private:
    std::unique_ptr<ConnectionPool> pool_;
    std::unique_ptr<TournamentService> service_;
    std::unique_ptr<HttpApi> api_;
    std::thread serving_;
};

}  // namespace tournament::testing
