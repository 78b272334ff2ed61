// The window's link opener: a link no browser can open is said in the log and put on the
// clipboard, and the game is told, so it can show the address.
#include "platform/backend/sdl/SdlUrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/backend/sdl/SdlSceneTest.h"

namespace {

using UrlOpenerTest = SdlSceneTest;

TEST_F(UrlOpenerTest, ALinkNoBrowserOpensIsLoggedAndLeftOnTheClipboard) {
    SDL_SetClipboardText("something else");
    std::string told;
    bool copied = false;
    engine::SdlUrlOpener opener(
        [&](const std::string& url, bool onClipboard) {
            told = url;
            copied = onClipboard;
        },
        "/nonexistent/xdg-open");

    opener.open("https://example.test/rate");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (told.empty() && std::chrono::steady_clock::now() < deadline) {
        opener.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    EXPECT_EQ(told, "https://example.test/rate");
    EXPECT_TRUE(copied);
    char* text = SDL_GetClipboardText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), "https://example.test/rate");
    SDL_free(text);
    EXPECT_TRUE(
        log.hasContaining(engine::LogLevel::Warning, "Cannot open https://example.test/rate"));
}

}  // namespace
