/*
 * Keeps painted pictures in a folder and paints only those it cannot read back. A request derives
 * a key and a painted size, which together name the file, and tries to read it; on a miss it
 * paints, writes the file and returns the picture. The painter's version is checked in the header
 * and is not part of the name, so a file from another version is replaced in place.
 */
#include "platform/ui/SpriteCache.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/crypto/Sha256.h"
#include "platform/files/OutputFile.h"
#include "platform/files/RegularFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Version 2 added the pixels' digest; a file of version 1 is simply painted again.
constexpr char kMagic[8] = {'Q', 'M', 'A', 'R', 'T', '0', '0', '2'};

// Copied to and from disk as raw bytes, so a change to the order or type of a field changes the
// file format and calls for a new magic.
struct Header {
    char magic[8];
    std::uint64_t key;
    std::uint32_t version;
    std::int32_t width, height;
    std::int32_t reserved;
    Sha256Digest pixels;  // of the pixel bytes that follow
};

std::string_view bytesOf(const std::vector<std::uint32_t>& pixels) {
    return {reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(std::uint32_t)};
}

bool readPicture(const fs::path& file, std::uint64_t key, SpritePixels& out) {
    // The caller sets the width and height it expects before the call. A 2x3 picture must be
    // exactly the header plus 24 bytes, so a truncated or longer file is refused before its header
    // is read.
    const std::size_t count = static_cast<size_t>(out.width) * static_cast<size_t>(out.height);
    const std::size_t size = sizeof(Header) + count * sizeof(std::uint32_t);
    const std::optional<std::string> bytes = readRegularFile(file, size);
    if (!bytes || bytes->size() != size) return false;
    Header h{};
    std::memcpy(&h, bytes->data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key ||
        h.version != SpriteCache::kPainterVersion || h.width != out.width ||
        h.height != out.height) {
        return false;
    }
    // A header can be whole over damaged pixels: only the digest tells.
    const std::string_view pixels = std::string_view(*bytes).substr(sizeof h);
    if (sha256(pixels) != h.pixels) return false;
    out.pixels.resize(count);
    std::memcpy(out.pixels.data(), pixels.data(), pixels.size());
    return true;
}

void writePicture(const fs::path& file, std::uint64_t key, const SpritePixels& picture) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = key;
    h.version = SpriteCache::kPainterVersion;
    h.width = picture.width;
    h.height = picture.height;
    h.pixels = sha256(bytesOf(picture.pixels));
    // A cache that cannot be written is only slower: the picture was painted all the same. What
    // sits at the name if it is no file (a FIFO, say) is left alone: it could wait for a reader.
    OutputFile out(file, OutputFile::Others::Refused);
    out.write({reinterpret_cast<const char*>(&h), sizeof h});
    out.write(bytesOf(picture.pixels));
    out.commit();
}

}  // namespace

fs::path SpriteCache::defaultFolder() {
    auto variable = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value != nullptr ? value : "";
    };
    if (const std::string folder = variable("QUILLMERE_ART_CACHE"); !folder.empty()) return folder;
    // A relative or unset path is passed over and HOME is tried next.
    if (const fs::path cache(variable("XDG_CACHE_HOME")); cache.is_absolute())
        return cache / "quillmere" / "art";
    if (const std::string home = variable("HOME"); !home.empty())
        return fs::path(home) / ".cache" / "quillmere" / "art";
    return {};
}

SpritePixels SpriteCache::pixelsFor(const Sprite& sprite, float scale) {
    // Zero means the picture cannot be cached: it has given pixels, no recipe, or a recipe without
    // a key.
    const std::uint64_t key = sprite.recipe && sprite.pixels.empty() ? sprite.recipe->key() : 0;
    if (folder_.empty() || key == 0) return paintSprite(sprite, scale);
    SpritePixels picture;
    picture.width = paintedSide(sprite.recipe->width, scale);
    picture.height = paintedSide(sprite.recipe->height, scale);
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.px", static_cast<unsigned long long>(key),
                  picture.width, picture.height);
    const fs::path file = folder_ / name;
    // On failure the picture's pixels are still untouched, and the painted result replaces it
    // whole.
    if (readPicture(file, key, picture)) {
        ++hits_;
        return picture;
    }
    ++misses_;
    picture = paintSprite(sprite, scale);
    if (!folderReady_) {
        std::error_code error;
        fs::create_directories(folder_, error);
        // Set even when the folder could not be made, so creation is tried once per cache and not
        // on every miss.
        folderReady_ = true;
    }
    writePicture(file, key, picture);
    return picture;
}

}  // namespace engine
