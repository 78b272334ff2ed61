#pragma once
// The player's comfort options, kept in the stored preferences as 1 (on) or 0 (off) and flushed
// at once: reduced motion, the high-contrast palette and the caller's voice. A change takes
// effect at once: motion through the engine's tweens, the palette and the voice where they are
// used (they read the store as they draw or speak). Any stored value but 1 and 0 reads as the
// default.
#include <string_view>

namespace engine {
class Engine;
class Prefs;
}  // namespace engine

namespace game {

enum class PlayerOption { ReducedMotion, HighContrast, CallerVoice };

struct PlayerOptions {
    static bool isOn(const engine::Prefs& prefs, PlayerOption option);
    // Stores and flushes the choice, then applies it.
    static void set(engine::Engine& engine, PlayerOption option, bool on);
    // Puts the stored choices on the engine (the tweens' reduced motion).
    static void apply(engine::Engine& engine);
    static std::string_view key(PlayerOption option);
    // The option's caption in the settings panels.
    static std::string_view caption(PlayerOption option);
};

}  // namespace game
