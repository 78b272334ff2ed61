// The browser's window module: there is no dlopen there, so the SDL backend is linked into the
// program and load() hands out that one. Nothing is ever loaded from a file.
#include "platform/backend/WindowModule.h"

#include <stdexcept>

namespace engine {

void WindowModule::Closer::operator()(void* /*handle*/) const {}

std::vector<std::filesystem::path> WindowModule::placesFor(const std::filesystem::path& /*exe*/) {
    return {};
}

WindowModule WindowModule::load() {
    WindowModule module;
    module.backend_ = quillmere_window_backend();
    return module;
}

WindowModule::WindowModule(const std::filesystem::path& file) {
    throw std::runtime_error("cannot load the window module " + file.string() +
                             ": this build has its window linked in");
}

}  // namespace engine
