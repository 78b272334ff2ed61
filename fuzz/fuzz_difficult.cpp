// The match's "difficult" parameter: any text either sets one of the four game speeds, keeps the
// speed for a whole number outside 0 to 3, or logs that it is not a whole number; never a crash
// and never a speed of 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "scoring/powerups.h"
#include "support/MatchScene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::CaptureLog quiet;
    engine::Engine engine;
    engine::ScriptedPlatform& platform = matchscene::platform(engine);
    platform.setStream(std::vector<float>(32, 0.5f));
    engine::MatchInfo match;
    match.gameParams["difficult"] = std::string(reinterpret_cast<const char*>(data), size);
    platform.setMatch(match);
    matchscene::addPowerups(engine.scene(), matchscene::pictures(4));
    engine.frame(1.0 / 60);
    const float speed = engine.clock().timeScale();
    if (speed != 1.0f && speed != 1.2f && speed != 1.4f && speed != 1.7f) std::abort();
    return 0;
}
