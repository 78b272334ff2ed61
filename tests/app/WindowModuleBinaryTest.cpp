// The game's binary links no window library: the window's backend is a module it loads when a
// window opens, so headless commands start without mapping SDL. (Its window runs through the
// module in every test that starts QUILLMERE_BINARY with frames, e.g. PlayCommandTest.)
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "support/ElfNeeded.h"

namespace {

bool anySdl(const std::vector<std::string>& libraries) {
    return std::any_of(libraries.begin(), libraries.end(),
                       [](const std::string& l) { return l.rfind("libSDL2", 0) == 0; });
}

std::string joined(const std::vector<std::string>& libraries) {
    std::string out;
    for (const std::string& l : libraries)
        out += l + " ";
    return out;
}

TEST(WindowModuleLinks, TheBinaryNeedsNoSdlLibraryAndTheModuleDoes) {
    const std::vector<std::string> binary = neededLibraries(QUILLMERE_BINARY);
    // Read right: the binary does need its store's library.
    ASSERT_TRUE(std::any_of(binary.begin(), binary.end(), [](const std::string& l) {
        return l.rfind("libsqlite3", 0) == 0;
    })) << joined(binary);
    EXPECT_FALSE(anySdl(binary)) << joined(binary);
    const std::vector<std::string> module = neededLibraries(QUILLMERE_WINDOW_MODULE);
    EXPECT_TRUE(anySdl(module)) << joined(module);
}

// A copy of the binary in a folder of its own, with or without a module beside it.
class LoneBinaryTest : public ::testing::Test {
  protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("quillmere-lone-" + std::to_string(std::random_device{}()));
    std::filesystem::path game = dir / "bin" / "quillmere";
    std::string output;

    void SetUp() override {
        std::filesystem::create_directories(dir / "bin");
        std::filesystem::copy_file(QUILLMERE_BINARY, game);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Runs the copy from `workingDir` and returns its exit code (-1: it died of a signal).
    int run(const std::string& arguments, const std::filesystem::path& workingDir) {
        const std::filesystem::path log = dir / "output.txt";
        const std::string command = "cd '" + workingDir.string() + "' && SDL_AUDIODRIVER=dummy '" +
                                    game.string() + "' " + arguments + " > '" + log.string() +
                                    "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(LoneBinaryTest, HeadlessCommandsNeedNoModule) {
    EXPECT_EQ(run("draws --seed 1", dir), 0) << output;
    EXPECT_NE(output.find("\"balls\""), std::string::npos) << output;
}

// Missing, not beside the binary (one in the working folder does not count), or not a shared
// object at all: the window says which file and why, and the run fails without a crash.
TEST_F(LoneBinaryTest, AMissingOrBrokenModuleIsAClearErrorNotACrash) {
    std::filesystem::copy_file(QUILLMERE_WINDOW_MODULE, dir / "quillmere-window.so");
    EXPECT_EQ(run("--frames 1 --memory-prefs", dir), 1) << output;
    const std::string lib = (dir / "lib").string();
    EXPECT_NE(output.find("cannot load the window module quillmere-window.so: not in " +
                          (dir / "bin").string() + ", " + lib + "/quillmere or " + lib +
                          "/games/quillmere"),
              std::string::npos)
        << output;

    const std::filesystem::path beside = dir / "bin" / "quillmere-window.so";
    std::ofstream(beside) << "not a shared object\n";
    EXPECT_EQ(run("--frames 1 --memory-prefs", dir), 1) << output;
    EXPECT_NE(output.find("cannot load the window module " + beside.string() + ": "),
              std::string::npos)
        << output;
    // The replay's window too.
    const std::string record = (dir / "match.rec").string();
    ASSERT_EQ(run("simulate --seed 1 --record '" + record + "'", dir), 0) << output;
    EXPECT_EQ(run("replay --window '" + record + "'", dir), 1) << output;
    EXPECT_NE(output.find("cannot load the window module " + beside.string() + ": "),
              std::string::npos)
        << output;
}

}  // namespace
