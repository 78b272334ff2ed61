#include "platform/backend/WindowModule.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {
namespace {

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& why) {
    throw std::runtime_error("cannot load the window module " + file.string() + ": " + why);
}

}  // namespace

void WindowModule::Closer::operator()(void* handle) const {
    dlclose(handle);
}

std::vector<std::filesystem::path> WindowModule::placesFor(const std::filesystem::path& exe) {
    const std::filesystem::path bin = exe.parent_path(), lib = bin.parent_path() / "lib";
    return {bin / kFileName, lib / "quillmere" / kFileName,
            lib / "games" / "quillmere" / kFileName};
}

WindowModule WindowModule::load() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) fail(kFileName, "the running binary's place is unknown (" + ec.message() + ")");
    const std::vector<std::filesystem::path> places = placesFor(exe);
    for (const std::filesystem::path& place : places) {
        if (std::filesystem::exists(place, ec)) return WindowModule(place);
    }
    std::string folders;
    for (std::size_t i = 0; i < places.size(); ++i) {
        folders += (i == 0 ? "" : i + 1 < places.size() ? ", " : " or ");
        folders += places[i].parent_path().string();
    }
    fail(kFileName, "not in " + folders);
}

WindowModule::WindowModule(const std::filesystem::path& file) {
    // Every symbol now: a module that does not fit the binary fails here, not mid-game. Its
    // code stays mapped after the handle goes: what the window made (a sprite's texture handle)
    // can sit in a cache that dies only at exit.
    handle_.reset(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
    if (!handle_) {
        const char* why = dlerror();
        fail(file, why != nullptr ? why : "dlopen failed");
    }
    using Entry = WindowBackend* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle_.get(), "quillmere_window_backend"));
    if (entry == nullptr) fail(file, "it has no entry point quillmere_window_backend");
    backend_ = entry();
    if (backend_ == nullptr) fail(file, "its entry point gave no backend");
}

}  // namespace engine
