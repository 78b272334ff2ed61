#pragma once
// InputTape: what an engine was fed, frame by frame: each frame's real time and the input it
// dispatched (clicks at canvas points, key presses, focus changes). An engine records into a tape
// (Engine::recordInto); playing the tape into a fresh engine built the same way repeats the run
// exactly. Recording only appends to two growable arrays: no allocation beyond their growth.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace engine {

struct TapeEvent {
    enum class Kind : std::uint8_t { Click, Key, Focus };
    Kind kind = Kind::Click;
    std::uint32_t frame = 0;  // 0-based index into the tape's frames
    Vec2 point{};             // Click
    Key key = Key::Other;     // Key
    bool focused = false;     // Focus

    bool operator==(const TapeEvent&) const = default;
};

class InputTape {
  public:
    // Room for this many frames and events before the arrays first grow.
    void reserve(std::size_t frames, std::size_t events);

    // Recording: a frame starts, then what it dispatched.
    void beginFrame(double realDelta_s) { frameTimes_s_.push_back(realDelta_s); }
    void click(Vec2 canvasPoint);
    void key(Key key);
    void focus(bool focused);

    // Reading and building (a record being loaded).
    const std::vector<double>& frameTimes() const { return frameTimes_s_; }
    const std::vector<TapeEvent>& events() const { return events_; }
    std::size_t frames() const { return frameTimes_s_.size(); }
    void addEvent(const TapeEvent& event) { events_.push_back(event); }

    // Queues the events of `frame` into `input`, starting the search at `cursor` (an index into
    // events(), kept by the caller, which moves past them).
    void queueFrame(std::size_t frame, Input& input, std::size_t& cursor) const;

    bool operator==(const InputTape&) const = default;

  private:
    std::uint32_t currentFrame() const;

    std::vector<double> frameTimes_s_;
    std::vector<TapeEvent> events_;
};

}  // namespace engine
