#pragma once
// The plain, empty event arguments: the base of every event's arguments and what plain events
// (sender plus nothing) carry. Events pass the sender first, then the arguments.
namespace game {

struct EventArgs {
    static const EventArgs Empty;
};

inline const EventArgs EventArgs::Empty{};

}  // namespace game
