/*
 * Records an engine's input as one flat event list, each event stamped with its frame's index, and
 * feeds it back into an Input frame by frame. The stamp comes from the count of frame times, so
 * beginFrame() must run before a frame's events are added. Playback needs the events in rising
 * frame order.
 */
#include "platform/engine/InputTape.h"

namespace engine {

void InputTape::reserve(std::size_t frames, std::size_t events) {
    frameTimes_s_.reserve(frames);
    events_.reserve(events);
}

std::uint32_t InputTape::currentFrame() const {
    // Input dispatched before any frame began belongs to the first.
    return frameTimes_s_.empty() ? 0 : static_cast<std::uint32_t>(frameTimes_s_.size() - 1);
}

void InputTape::click(Vec2 canvasPoint) {
    events_.push_back(
        {.kind = TapeEvent::Kind::Click, .frame = currentFrame(), .point = canvasPoint});
}

void InputTape::key(Key key) {
    events_.push_back({.kind = TapeEvent::Kind::Key, .frame = currentFrame(), .key = key});
}

void InputTape::focus(bool focused) {
    events_.push_back(
        {.kind = TapeEvent::Kind::Focus, .frame = currentFrame(), .focused = focused});
}

void InputTape::queueFrame(std::size_t frame, Input& input, std::size_t& cursor) const {
    // Skips events of earlier frames, so a cursor of 0 also works when playback begins at a later
    // frame.
    while (cursor < events_.size() && events_[cursor].frame < frame)
        ++cursor;
    for (; cursor < events_.size() && events_[cursor].frame == frame; ++cursor) {
        const TapeEvent& e = events_[cursor];
        switch (e.kind) {
            case TapeEvent::Kind::Click:
                input.click(e.point);
                break;
            case TapeEvent::Kind::Key:
                input.keyDown(e.key);
                break;
            case TapeEvent::Kind::Focus:
                input.focus(e.focused);
                break;
        }
    }
}

}  // namespace engine
