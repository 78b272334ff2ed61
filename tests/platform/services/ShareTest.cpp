#include "platform/services/Share.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"

namespace engine {
namespace {

// A share sheet whose answers come later (as a browser's do): it hears each frame, and the
// second time its answer is a fault.
class LateShare : public Share {
  public:
    void share(std::string /*subject*/, std::string /*text*/) override {}
    void pump() override {
        if (++pumps == 2) throw std::runtime_error("the sheet's answer broke");
    }
    int pumps = 0;
};

TEST(Share, ALateAnswerIsHeardAtTheEndOfEveryFrameAndItsFaultIsLoggedNotThrown) {
    CaptureLog log;
    auto services = std::make_unique<Services>(Services::recording());
    auto late = std::make_unique<LateShare>();
    LateShare& share = *late;
    services->share = std::move(late);
    Engine engine({.services = std::move(services)});
    for (int frame = 0; frame < 3; ++frame)
        engine.frame(1.0 / 60);
    EXPECT_EQ(share.pumps, 3);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "the sheet's answer broke"));
}

}  // namespace
}  // namespace engine
