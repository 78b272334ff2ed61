#pragma once
// The page's frames (runFrameLoop in the browser): work that must follow each frame the game
// runs, such as flushing what it stored. One hook at a time; an empty one removes it.
#include <functional>

namespace engine {

void afterEachPageFrame(std::function<void()> hook);

}  // namespace engine
