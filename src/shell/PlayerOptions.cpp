/*
 * Maps each option to its stored key and reads or writes it as a number. Setting one writes the
 * store first and then calls apply, which reads the value back through isOn, so the engine follows
 * what was stored rather than the argument.
 */
#include "shell/PlayerOptions.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "shell/PreferenceKeys.h"

namespace game {
namespace {

const PreferenceKey<int>& keyOf(PlayerOption option) {
    switch (option) {
        case PlayerOption::ReducedMotion:
            return PreferenceKeys::reduced_motion;
        case PlayerOption::HighContrast:
            return PreferenceKeys::high_contrast;
        // Shares the return below the switch, which also gives a value outside the enumeration a
        // result.
        case PlayerOption::CallerVoice:
            break;
    }
    return PreferenceKeys::caller_voice;
}

}  // namespace

std::string_view PlayerOptions::key(PlayerOption option) {
    return keyOf(option).name;
}

std::string_view PlayerOptions::caption(PlayerOption option) {
    switch (option) {
        case PlayerOption::ReducedMotion:
            return "REDUCED MOTION";
        case PlayerOption::HighContrast:
            return "HIGH CONTRAST";
        case PlayerOption::CallerVoice:
            break;
    }
    return "CALLER VOICE";
}

bool PlayerOptions::isOn(const engine::Prefs& prefs, PlayerOption option) {
    const PreferenceKey<int>& k = keyOf(option);
    const int stored = prefs.getInt(k.name, k.fallback);
    // A stored 1 is on and 0 is off; a stored 7 takes the default, which is on for caller_voice
    // and off for the other two.
    return stored == 0 || stored == 1 ? stored == 1 : k.fallback == 1;
}

void PlayerOptions::set(engine::Engine& engine, PlayerOption option, bool on) {
    const PreferenceKey<int>& k = keyOf(option);
    engine.prefs().setInt(k.name, on ? 1 : 0);
    engine.prefs().flush();
    engine::Log::info(std::string(k.name) + " is " + (on ? "1" : "0"));
    apply(engine);
}

void PlayerOptions::apply(engine::Engine& engine) {
    engine.tweens().setMotionReduced(isOn(engine.prefs(), PlayerOption::ReducedMotion));
}

}  // namespace game
