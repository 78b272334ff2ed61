#pragma once
// A short message over everything at the bottom of the screen that fades away by itself after a
// couple of seconds of real time (so a paused game shows it too), then destroys itself. Each
// "\n" in the text starts a line of its own, and the box grows to hold it.
#include <string>

namespace engine {

class Scene;

inline constexpr int kToastSortOrder = 90;

void showToast(Scene& scene, std::string text, float shown_s = 2.0f);

}  // namespace engine
