#pragma once
// What `quillmere play` is told on the command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct PlayOptions {
    int frames = 0;                    // run this many frames then quit; 0: until closed
    std::filesystem::path screenshot;  // with frames: the last frame as PNG
    std::filesystem::path assetsDir;   // empty: next to the binary or $QUILLMERE_ASSETS
    std::filesystem::path prefsFile;   // empty: the user's data folder
    bool memoryPrefs = false;          // keep preferences in memory only
    int width = 540;                   // window size in window units
    int height = 960;
    std::string scene;                   // the first scene; empty: the game's own choice
    std::optional<std::uint64_t> seed;   // the local platform's match seed; none: a fresh one
    int difficulty = 0;                  // the match's "difficult" parameter, 0 to 3
    bool autoplay = false;               // the bot plays the match (from the menu: the whole road)
    int matches = 1;                     // with autoplay from the menu: this many, then quit
    std::string bot = "careful";         // how it plays
    float matchTime_s = 120;             // the match clock's length
    int submitFailures = 0;              // the platform fails this many submissions first
    std::vector<std::string> adsFaults;  // "init", "load", "show": what the house ads fail
    bool fixedStep = false;              // 1/60 s a frame, no waiting: frame-exact runs
    std::filesystem::path dumpDraws;     // each drawn frame's draw calls and fill, as text
    std::filesystem::path record;        // write the match record here when the run ends
    std::string platformUrl;             // a platform server's tournaments; empty: the local one
};

}  // namespace game
