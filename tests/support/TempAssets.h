#pragma once
// TempAssets: a private assets folder for one test, removed afterwards; addClip writes a file
// Resources will load (the silent backend only needs the file to exist). AssetsEngineTest is an
// engine reading its clips from such a folder, so a test decides which clips exist.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

class TempAssets {
  public:
    TempAssets() {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("quillmere-assets-" + std::to_string(std::random_device{}()) + "-" +
                 std::to_string(counter++));
        std::filesystem::create_directories(root_);
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // A clip by resource path, such as "AudioFiles/g52".
    void addClip(std::string_view resourcePath) const {
        std::filesystem::path file = root_ / resourcePath;
        file += ".wav";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "RIFF";
    }
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
};

class AssetsEngineTest : public ::testing::Test {
  protected:
    engine::CaptureLog log;
    TempAssets assets;
    engine::Engine engine{configFor(assets)};
    engine::HeadlessRunner runner{engine};

    void step(int frames = 1, double dt = 1.0 / 60) { runner.run(frames, dt); }
    void runFor(double seconds, double dt = 1.0 / 60) {
        step(static_cast<int>(std::lround(seconds / dt)), dt);
    }
    engine::Scene& scene() { return engine.scene(); }

  private:
    static engine::EngineConfig configFor(const TempAssets& assets) {
        engine::EngineConfig config;
        config.assetsDir = assets.root();
        return config;
    }
};
