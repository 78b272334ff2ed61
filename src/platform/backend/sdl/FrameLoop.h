#pragma once
// runFrameLoop: the window's pace. It calls `frame` once a frame until a frame gives an exit
// code, waiting between frames as long as each one asks. On the desktop it is a plain loop that
// sleeps and then returns the code. In the browser every frame is one of the page's frame
// callbacks, paced by the browser (a wait asked for is not needed there): the call never returns
// to its caller, whose stack stays as it is while the callbacks run, and the program ends with
// the code. So `frame` keeps its own state and must not rely on code after the call.
#include <functional>
#include <optional>

namespace engine {

struct FrameOutcome {
    std::optional<int> exitCode;  // set: the run is over
    double wait_s = 0;            // before the next frame
};

int runFrameLoop(std::function<FrameOutcome()> frame);

}  // namespace engine
