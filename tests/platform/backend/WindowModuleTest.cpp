// Loading the window's backend module: where it is looked for, and the clear error a missing or
// broken one gives. (The binary loading the real one: tests/app/WindowModuleBinaryTest.cpp.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend/WindowModule.h"

namespace {

using engine::WindowModule;

struct Layout {
    const char* name;
    const char* exe;
    std::vector<std::filesystem::path> places;
};

void PrintTo(const Layout& layout, std::ostream* os) {
    *os << layout.exe;
}

class WindowModulePlaces : public ::testing::TestWithParam<Layout> {};

TEST_P(WindowModulePlaces, BesideTheBinaryThenInTheInstalledGamesPrivateFolder) {
    EXPECT_EQ(WindowModule::placesFor(GetParam().exe), GetParam().places);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WindowModulePlaces,
    ::testing::Values(
        Layout{"BuildFolder",
               "/home/dev/quillmere/build/quillmere",
               {"/home/dev/quillmere/build/quillmere-window.so",
                "/home/dev/quillmere/lib/quillmere/quillmere-window.so",
                "/home/dev/quillmere/lib/games/quillmere/quillmere-window.so"}},
        Layout{"DebianPackage",
               "/usr/games/quillmere",
               {"/usr/games/quillmere-window.so", "/usr/lib/quillmere/quillmere-window.so",
                "/usr/lib/games/quillmere/quillmere-window.so"}},
        Layout{"InstallPrefix",
               "/opt/q/bin/quillmere",
               {"/opt/q/bin/quillmere-window.so", "/opt/q/lib/quillmere/quillmere-window.so",
                "/opt/q/lib/games/quillmere/quillmere-window.so"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The error names the file and why it failed, whatever went wrong.
std::string loadError(const std::filesystem::path& file) {
    try {
        WindowModule module(file);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(WindowModule, AMissingOrBrokenFileIsAnErrorNamingIt) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("quillmere-module-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path missing = dir / "absent.so", garbage = dir / "garbage.so";
    std::ofstream(garbage) << "not a shared object\n";

    const std::string absent = loadError(missing);
    EXPECT_EQ(absent.rfind("cannot load the window module " + missing.string() + ": ", 0), 0)
        << absent;
    const std::string broken = loadError(garbage);
    EXPECT_EQ(broken.rfind("cannot load the window module " + garbage.string() + ": ", 0), 0)
        << broken;
    std::filesystem::remove_all(dir);
}

// This test binary exports none of the engine the module binds to: the load fails at once,
// saying which symbol is missing, instead of later in the middle of a frame.
TEST(WindowModule, AModuleThatDoesNotFitTheBinaryFailsAtLoad) {
    const std::string error = loadError(QUILLMERE_WINDOW_MODULE);
    EXPECT_NE(error.find("cannot load the window module " + std::string(QUILLMERE_WINDOW_MODULE)),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("undefined symbol"), std::string::npos) << error;
}

}  // namespace
