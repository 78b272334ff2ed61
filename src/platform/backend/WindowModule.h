#pragma once
// WindowModule: the window backend's shared module ("quillmere-window.so"), opened with dlopen
// when a window opens. It is looked for only where the running binary's own build or package
// put it: beside the binary (a build folder), else in lib/quillmere or lib/games/quillmere
// beside the binary's folder (an installed game: bin/, or Debian's games/); never in the working
// folder or wherever the environment says. Keep the handle while the backend's objects live; the
// module's code stays mapped until exit even so, for what caches kept of them. The browser has
// no dlopen: its build links the backend in, and load() hands out that one
// (platform/web/LinkedWindowModule.cpp).
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/backend/WindowBackend.h"

namespace engine {

class WindowModule {
  public:
    static constexpr const char* kFileName = "quillmere-window.so";

    // The running binary's module. Throws std::runtime_error
    // ("cannot load the window module PATH: why") when it is missing or broken.
    static WindowModule load();
    // Where a binary at `exe` looks for it, in order.
    static std::vector<std::filesystem::path> placesFor(const std::filesystem::path& exe);
    // Exactly this file; throws as load() does.
    explicit WindowModule(const std::filesystem::path& file);

    WindowBackend& backend() const { return *backend_; }

  private:
    WindowModule() = default;  // a backend linked into the program (the browser's)

    struct Closer {
        void operator()(void* handle) const;
    };
    std::unique_ptr<void, Closer> handle_;
    WindowBackend* backend_ = nullptr;
};

}  // namespace engine
