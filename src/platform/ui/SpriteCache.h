#pragma once
// SpriteCache: painted pictures kept on disk, so a window gets its art at start without painting
// it. A file is named by the recipe's digest, the painter's version and the painted size, so a
// changed picture or painter simply misses. Each file keeps a digest of its pixels: a file that is
// short, foreign, damaged or unreadable, or anything at its name that is not a regular file (a
// FIFO is never waited on), is painted again and rewritten. Writes are OutputFiles, so a crash or
// a second process never leaves half a picture. With no folder (or for a picture whose recipe
// has no digest) it only paints.
#include <cstdint>
#include <filesystem>

#include "platform/ui/SpritePainter.h"

namespace engine {

class SpriteCache {
  public:
    // Bump when the painter's output changes for the same recipe.
    static constexpr std::uint32_t kPainterVersion = 1;

    SpriteCache() = default;
    explicit SpriteCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // $QUILLMERE_ART_CACHE when set, else $XDG_CACHE_HOME/quillmere/art, else
    // $HOME/.cache/quillmere/art; empty when none is set.
    static std::filesystem::path defaultFolder();

    // The sprite painted at `scale` (see paintSprite), from the disk when it is there.
    SpritePixels pixelsFor(const Sprite& sprite, float scale);

    const std::filesystem::path& folder() const { return folder_; }
    long hits() const { return hits_; }
    long misses() const { return misses_; }

  private:
    std::filesystem::path folder_;
    long hits_ = 0, misses_ = 0;
    bool folderReady_ = false;
};

}  // namespace engine
