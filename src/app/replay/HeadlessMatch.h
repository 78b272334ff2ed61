#pragma once
// HeadlessMatch: the match scene on an engine with no window and no sound card, its stream from a
// seed (the local platform's generator) or from a written-down list of values. Every platform
// call goes through a CountingPlatform, so a caller can tell how many stream values were used and
// whether the list ran out, even inside the game's hooks, whose errors the engine swallows.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/replay/CountingPlatform.h"
#include "app/replay/MatchStreamPlatform.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/engine/Engine.h"
#include "platform/services/MatchInfo.h"

namespace engine {
class InputTape;
}

namespace game {

class HeadlessMatch {
  public:
    // Builds the scene; its creation hooks (and their stream draws) have run on return.
    explicit HeadlessMatch(const MatchStream& stream, engine::MatchInfo info = {},
                           const HeadlessSettings& settings = {});
    // The scene's hand-back hook points at this object: it stays where it was made.
    HeadlessMatch(const HeadlessMatch&) = delete;
    HeadlessMatch& operator=(const HeadlessMatch&) = delete;

    engine::Engine& engine() { return *engine_; }
    CountingPlatform& platform() { return *platform_; }
    // Runs frames at a fixed 60 per second until the match hands back to the platform (or
    // `maxFrames` ran); returns whether it did hand back.
    bool playToEnd(long maxFrames);
    // Runs the tape's frames with its frame times and input until the match hands back or the
    // tape ends; returns whether it did hand back.
    bool playTape(const engine::InputTape& tape);
    long framesRun() const { return runner_->framesRun() + tapeFrames_; }

  private:
    CountingPlatform* platform_ = nullptr;  // owned by the engine's services
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HeadlessRunner> runner_;
    long tapeFrames_ = 0;
    bool returned_ = false;
};

}  // namespace game
