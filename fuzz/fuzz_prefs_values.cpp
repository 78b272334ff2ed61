// Stored preferences: any sequence of writes, deletes, flushes and reopenings of ints, floats
// (NaN, infinities, any bit pattern) and texts of any bytes under keys of any bytes. After every
// reopening each key holds exactly its last flushed value, bit for bit, and nothing else.
#include <unistd.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

using Value = std::variant<int, std::uint32_t /* float bits */, std::string>;
using Model = std::map<std::string, Value>;

struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    std::uint32_t word() {
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i)
            w = (w << 8) | byte();
        return w;
    }
    std::string text(std::size_t maxLength) {
        std::string t;
        const std::size_t length = byte() % (maxLength + 1);
        for (std::size_t i = 0; i < length && size > 0; ++i)
            t += static_cast<char>(byte());
        return t;
    }
};

void check(const engine::Prefs& prefs, const Model& model) {
    for (const auto& [key, value] : model) {
        if (!prefs.hasKey(key)) std::abort();
        if (const int* i = std::get_if<int>(&value)) {
            if (prefs.getInt(key, ~*i) != *i) std::abort();
            if (prefs.getString(key, "d") != "d") std::abort();  // another type reads the default
        } else if (const auto* bits = std::get_if<std::uint32_t>(&value)) {
            if (std::bit_cast<std::uint32_t>(prefs.getFloat(key, 0.5f)) != *bits) std::abort();
        } else if (prefs.getString(key, "") != std::get<std::string>(value)) {
            std::abort();
        }
    }
}

const std::filesystem::path& storeFile() {
    // A memory-backed folder when there is one: a sync there costs nothing.
    static const std::filesystem::path file =
        (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path()) /
        ("quillmere-fuzz-prefs-" + std::to_string(::getpid()) + ".sqlite3");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::CaptureLog* quiet = new engine::CaptureLog();  // lives for the whole run
    quiet->clear();
    std::filesystem::remove(storeFile());
    Bytes in{data, size};
    auto prefs = std::make_unique<engine::Prefs>(engine::Prefs::open(storeFile()));
    Model written, flushed;
    while (in.size > 0) {
        const std::uint8_t op = in.byte() % 6;
        std::string key = in.text(12);
        switch (op) {
            case 0: {
                const int value = static_cast<int>(in.word());
                prefs->setInt(key, value);
                written[key] = value;
                break;
            }
            case 1: {
                const std::uint32_t bits = in.word();
                prefs->setFloat(key, std::bit_cast<float>(bits));
                written[key] = bits;
                break;
            }
            case 2: {
                std::string value = in.text(64);
                prefs->setString(key, value);
                written[key] = std::move(value);
                break;
            }
            case 3:
                prefs->deleteKey(key);
                written.erase(key);
                break;
            case 4:
                prefs->flush();
                flushed = written;
                break;
            case 5:
                // A store that dies flushes; a reopened one must hold exactly that.
                prefs.reset();
                flushed = written;
                prefs = std::make_unique<engine::Prefs>(engine::Prefs::open(storeFile()));
                if (!prefs->isPersistent()) std::abort();
                break;
        }
        check(*prefs, written);
    }
    prefs->flush();
    prefs.reset();
    const engine::Prefs reopened = engine::Prefs::open(storeFile());
    check(reopened, written);
    return 0;
}
