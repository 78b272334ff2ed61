#pragma once
// Haptic feedback behind one global switch: while it is off, play() does nothing on any backend.
// The desktop plays nothing; the recording stand-in keeps the names of the clips it played.
#include <string>
#include <vector>

namespace engine {

struct HapticClip {
    std::string name;
    float intensity = 1.0f;
    float duration_s = 0.0f;
};

class Haptics {
  public:
    virtual ~Haptics() = default;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    void play(const HapticClip& clip);

  protected:
    // Reached only while the switch is on.
    virtual void playClip(const HapticClip& clip) = 0;

  private:
    bool enabled_ = true;
};

class DesktopHaptics : public Haptics {
  protected:
    void playClip(const HapticClip& /*clip*/) override {}
};

class RecordingHaptics : public Haptics {
  public:
    const std::vector<std::string>& played() const { return played_; }

  protected:
    void playClip(const HapticClip& clip) override;

  private:
    std::vector<std::string> played_;
};

}  // namespace engine
