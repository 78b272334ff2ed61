// The desktop's link opener: a missing opener program, or one that finds no browser (it exits
// with a failure), is reported with the link; one that opens it is not. Nothing waits for the
// program: pump() only collects those that have ended.
#include "platform/services/XdgUrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace engine {
namespace {

struct OpenerCase {
    const char* name;
    const char* program;
    const char* reason;  // a part of the reason given; null: no failure
};

void PrintTo(const OpenerCase& c, std::ostream* os) {
    *os << c.name;
}

class XdgUrlOpenerTest : public ::testing::TestWithParam<OpenerCase> {};

TEST_P(XdgUrlOpenerTest, ALinkThatCannotBeOpenedIsReportedWithItsReason) {
    const OpenerCase& c = GetParam();
    std::optional<std::string> failedUrl, failedReason;
    XdgUrlOpener opener(
        [&](const std::string& url, const std::string& reason) {
            failedUrl = url;
            failedReason = reason;
        },
        c.program);

    opener.open("https://example.test/rate?app=quill");
    // The program runs on its own; a generous bound for a busy machine, no timing asserted.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
        opener.pump();
        if (opener.running() == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < deadline);

    EXPECT_EQ(opener.running(), 0u);
    if (c.reason == nullptr) {
        EXPECT_FALSE(failedUrl) << *failedReason;
        return;
    }
    ASSERT_TRUE(failedUrl);
    EXPECT_EQ(*failedUrl, "https://example.test/rate?app=quill");
    EXPECT_NE(failedReason->find(c.reason), std::string::npos) << *failedReason;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, XdgUrlOpenerTest,
    ::testing::Values(OpenerCase{"NoOpenerInstalled", "/nonexistent/xdg-open", "is installed"},
                      OpenerCase{"OpenerFindsNoBrowser", "false", "exit status 1"},
                      OpenerCase{"LinkOpened", "true", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
