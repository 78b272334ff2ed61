// icongen: paints the game's icon at each size asked for, as the hicolor theme lays icons out:
//   icongen OUT_DIR NAME SIZE...   writes OUT_DIR/<SIZE>x<SIZE>/apps/NAME.png
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/backend/sdl/SdlSpriteImage.h"
#include "scenes/GameIcon.h"

// Returns 2 for bad arguments and 1 when an icon can't be saved. Sizes are handled in turn, so
// icons written before a bad one stay on disk.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: icongen OUT_DIR NAME SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string_view text = argv[i];
        int size = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        // The end check refuses trailing text: "64x" parses as 64 but stops before the x. Sizes 8
        // and 1024 themselves are accepted.
        if (error != std::errc() || end != text.data() + text.size() || size < 8 || size > 1024) {
            std::fprintf(stderr, "icongen: not an icon size: %s\n", argv[i]);
            return 2;
        }
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = out / square / "apps";
        std::error_code ec;
        // Existing directories are no error here, and passing ec makes a filesystem failure not
        // throw; the exit code rests on savePng.
        std::filesystem::create_directories(dir, ec);
        if (!engine::savePng(*game::paintGameIcon(size), dir / (name + ".png"))) return 1;
    }
    return 0;
}
