// The desktop's share sheet: the text lands on the clipboard, ready to paste.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/sdl/SdlSceneTest.h"
#include "platform/backend/sdl/SdlShare.h"

namespace {

using ShareTest = SdlSceneTest;

TEST_F(ShareTest, SharedTextIsOnTheClipboard) {
    engine::SdlShare share;
    share.share("Quillmere", "I scored 1250 in Quillmere!");
    char* text = SDL_GetClipboardText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), "I scored 1250 in Quillmere!");
    SDL_free(text);
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Info, "Quillmere"));
}

}  // namespace
