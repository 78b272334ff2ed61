// The SDL window backend behind its interface, as the window module hands it to the game.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/backend/WindowBackend.h"
#include "platform/backend/sdl/SdlSceneTest.h"
#include "platform/engine/Engine.h"
#include "platform/services/Haptics.h"
#include "platform/services/Share.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Canvas.h"

namespace {

// The backend is fetched while the fixture is constructed, before SetUp runs, so it has to be
// obtainable even on a machine with no display. Only opening a window needs one, and each test
// body does that after the skip check.
class SdlWindowBackendTest : public ::testing::Test {
  protected:
    engine::CaptureLog log;
    engine::WindowBackend& backend = *quillmere_window_backend();

    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no display: scripts/test runs these under Xvfb";
    }
};

TEST_F(SdlWindowBackendTest, TheWindowRunsTheEngineAndSavesItsLastFrame) {
    const std::unique_ptr<engine::GameWindow> window = backend.openWindow({.hidden = true});
    engine::Engine engine;
    engine.scene().create({.name = "Canvas"}).add<engine::Canvas>().background =
        engine::Color::hex(0x202040);
    // The process id keeps test runs going on at the same time from overwriting or deleting each
    // other's picture.
    const std::filesystem::path shot = std::filesystem::temp_directory_path() /
                                       ("quillmere-backend-" + std::to_string(getpid()) + ".png");
    const long before = engine.clock().frameCount();
    EXPECT_EQ(window->run(engine, {.frames = 2, .screenshot = shot}), 0);
    EXPECT_EQ(engine.clock().frameCount(), before + 2);
    // This overload of file_size throws when the file is missing, so a screenshot that was never
    // written fails the test here too.
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    std::filesystem::remove(shot);
}

TEST_F(SdlWindowBackendTest, ItsServicesWorkOnceTheWindowIsOpen) {
    // Nothing reads this variable, but it keeps the window open while the services below are used.
    const std::unique_ptr<engine::GameWindow> window = backend.openWindow({.hidden = true});
    int shared = 0;
    const std::unique_ptr<engine::Share> share = backend.clipboardShare([&shared] { ++shared; });
    // Only the second argument is expected on the clipboard; the first, "Quillmere", must not
    // appear in it.
    share->share("Quillmere", "I scored 990!");
    EXPECT_EQ(shared, 1);
    char* text = SDL_GetClipboardText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), "I scored 990!");
    SDL_free(text);
    EXPECT_NE(backend.urlOpener(nullptr), nullptr);
    EXPECT_NE(backend.rumbleHaptics(), nullptr);
    EXPECT_NE(backend.openAudioOrSilent(), nullptr);  // silent when there is no device
}

}  // namespace
