#pragma once
// The ready-steady-go countdown as the game controller drives it: hidden at the start, shown once
// the cards exist, and its Go event (a plain event, the view as sender) starts play.
#include "core/EventArgs.h"
#include "platform/engine/Event.h"

namespace game {

class IReadySteadyGoView;

using ReadySteadyGoEvent = engine::Event<IReadySteadyGoView& /*sender*/, const EventArgs&>;

class IReadySteadyGoView {
  public:
    virtual ~IReadySteadyGoView() = default;

    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual ReadySteadyGoEvent& Go() = 0;
};

}  // namespace game
