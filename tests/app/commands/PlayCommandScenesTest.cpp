// The scene table --help prints is the list the game registers, in the same order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands/PlayCommand.h"
#include "platform/engine/Engine.h"

TEST(PlayCommandScenes, TheTableNamesWhatRegisterScenesAddsInItsOrder) {
    qm::Engine probe;
    quill::PlayCommand::registerScenes(probe.scenes());
    const auto table = quill::PlayCommand::sceneNames();
    EXPECT_EQ(std::vector<std::string>(table.begin(), table.end()), probe.scenes().names());
    EXPECT_EQ(std::string(table.front()), quill::PlayCommand::firstScene());
}
