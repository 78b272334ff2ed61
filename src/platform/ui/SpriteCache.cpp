/*
 * Looks a painted picture up on disk before painting it. pixelsFor builds the file name from the
 * recipe's key and the painted size, and readPicture accepts the file only if its header agrees.
 * On a miss the sprite is painted and writePicture stores it for the next run.
 */
#include "platform/ui/SpriteCache.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

namespace qm {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'Q', 'M', 'A', 'R', 'T', '0', '0', '1'};

// Written to disk as it lies in memory, so a change to the fields changes the file format and
// needs a new magic or version.
struct Header {
    char magic[8];
    std::uint64_t key;
    std::uint32_t version;
    std::int32_t width, height;
    std::int32_t reserved;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The caller sets out's width and height beforehand; they are what the header is checked against.
// On failure the pixels are left empty or untouched.
bool readPicture(const fs::path& file, std::uint64_t key, SpritePixels& out) {
    File f(std::fopen(file.c_str(), "rb"));
    if (!f) return false;
    Header h{};
    if (std::fread(&h, sizeof h, 1, f.get()) != 1) return false;
    // All checks come before the resize, so a foreign file's numbers never decide how much memory
    // is taken.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key ||
        h.version != SpriteCache::kPainterVersion || h.width != out.width ||
        h.height != out.height) {
        return false;
    }
    out.pixels.resize(static_cast<size_t>(h.width) * static_cast<size_t>(h.height));
    if (std::fread(out.pixels.data(), sizeof(std::uint32_t), out.pixels.size(), f.get()) !=
        out.pixels.size()) {
        out.pixels.clear();
        return false;
    }
    return true;
}

void writePicture(const fs::path& file, std::uint64_t key, const SpritePixels& picture) {
    // The process id keeps two processes that paint the same picture from writing into one
    // temporary file.
    const fs::path temporary =
        file.string() + ".tmp" + std::to_string(static_cast<long>(::getpid()));
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = key;
    h.version = SpriteCache::kPainterVersion;
    h.width = picture.width;
    h.height = picture.height;
    bool ok = false;
    if (std::FILE* raw = std::fopen(temporary.c_str(), "wb")) {
        ok = std::fwrite(&h, sizeof h, 1, raw) == 1 &&
             std::fwrite(picture.pixels.data(), sizeof(std::uint32_t), picture.pixels.size(),
                         raw) == picture.pixels.size();
        // Buffered bytes may fail to reach the disk only at closing, so its result counts too.
        // fclose stands first so that it runs even after a failed write.
        ok = std::fclose(raw) == 0 && ok;
    }
    std::error_code error;
    // A cache that cannot be written is only slower: the picture was painted all the same.
    if (ok) fs::rename(temporary, file, error);
    if (!ok || error) fs::remove(temporary, error);
}

}  // namespace

fs::path SpriteCache::defaultFolder() {
    auto variable = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value != nullptr ? value : "";
    };
    if (const std::string folder = variable("QUILLMERE_ART_CACHE"); !folder.empty()) return folder;
    // A relative path is passed over like an unset one, and the search goes on to HOME.
    if (const fs::path cache(variable("XDG_CACHE_HOME")); cache.is_absolute())
        return cache / "quillmere" / "art";
    if (const std::string home = variable("HOME"); !home.empty())
        return fs::path(home) / ".cache" / "quillmere" / "art";
    return {};
}

SpritePixels SpriteCache::pixelsFor(const Sprite& sprite, float scale) {
    // Zero means there is nothing to look up by: the pixels are given, there is no recipe, or it
    // has a custom shape. Such a sprite counts as neither hit nor miss.
    const std::uint64_t key = sprite.recipe && sprite.pixels.empty() ? sprite.recipe->key() : 0;
    if (folder_.empty() || key == 0) return paintSprite(sprite, scale);
    SpritePixels picture;
    // These must come from the same rounding paintSprite uses, or a stored picture would never
    // match its own name.
    picture.width = paintedSide(sprite.recipe->width, scale);
    picture.height = paintedSide(sprite.recipe->height, scale);
    char name[64];
    // The painter's version is not in the name but in the header, so a new version overwrites the
    // old files.
    std::snprintf(name, sizeof name, "%016llx-%dx%d.px", static_cast<unsigned long long>(key),
                  picture.width, picture.height);
    const fs::path file = folder_ / name;
    if (readPicture(file, key, picture)) {
        ++hits_;
        return picture;
    }
    ++misses_;
    picture = paintSprite(sprite, scale);
    if (!folderReady_) {
        std::error_code error;
        fs::create_directories(folder_, error);
        // Set even when creating the folder failed, so the attempt is made once; later writes then
        // simply fail.
        folderReady_ = true;
    }
    writePicture(file, key, picture);
    return picture;
}

}  // namespace qm
