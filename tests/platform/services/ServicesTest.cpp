/*
 * Checks that Services::recording() sets the five services named here, then uses three through
 * their base interfaces and reads the records back.
 */
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include "platform/services/ScriptedPlatform.h"

namespace engine {
namespace {

TEST(Services, RecordingBundleIsCompleteAndDrawsZeros) {
    Services services = Services::recording();
    ASSERT_NE(services.platform, nullptr);
    ASSERT_NE(services.haptics, nullptr);
    ASSERT_NE(services.share, nullptr);
    ASSERT_NE(services.url, nullptr);
    ASSERT_NE(services.downloads, nullptr);
    // The first value drawn is 0, which gives the lower bound: 1 + 0 * 75 = 1.
    EXPECT_EQ(services.platform->randomRange(1, 76), 1);
    services.share->share("Quillmere", "Play with me");
    services.url->open("https://example.org");
    // Casting to a reference throws if the bundle holds another type, which fails the test.
    EXPECT_EQ(dynamic_cast<RecordingShare&>(*services.share).shared().at(0).text, "Play with me");
    EXPECT_EQ(dynamic_cast<RecordingUrlOpener&>(*services.url).opened().at(0),
              "https://example.org");
    EXPECT_EQ(dynamic_cast<ScriptedPlatform&>(*services.platform).valuesUsed(), 1u);
}

}  // namespace
}  // namespace engine
