// The scene table --help prints is the list the game registers, in the same order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands/PlayCommand.h"
#include "platform/engine/Engine.h"

TEST(PlayCommandScenes, TheTableNamesWhatRegisterScenesAddsInItsOrder) {
    engine::Engine probe;
    game::PlayCommand::registerScenes(probe.scenes());
    const auto table = game::PlayCommand::sceneNames();
    EXPECT_EQ(std::vector<std::string>(table.begin(), table.end()), probe.scenes().names());
    EXPECT_EQ(std::string(table.front()), game::PlayCommand::firstScene());
}
