#pragma once
// The services of a run on the local platform: its stand-in for the tournament platform and its
// house ads, beside the engine's desktop haptics, share sheet, links, notifications and downloads.
#include "platform/services/Services.h"

namespace tournament {

engine::Services localServices();

}  // namespace tournament
