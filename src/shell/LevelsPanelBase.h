#pragma once
// What the two settings panels share: a music slider, an effects slider, a haptics toggle and a
// save button. Shown, the backdrop fades in, then the card and then the play button grow; the
// levels go both to the stored preferences and to the platform's own levels. The panels differ
// in their tween duration, in what ends the opening and in the first step of closing.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/ui/Sprite.h"

namespace qm {
class AudioSource;
class Haptics;
class Image;
class SceneObject;
class Slider;
class Tween;
}  // namespace qm

namespace quill {

class SettingsPanel : public qm::Component {
  public:
    static constexpr float kStep_s = 0.2f;

    qm::Image* settingspanel = nullptr;
    qm::Color transparentColor{};
    qm::Color opaqueColor{0, 0, 0, 0.7f};
    qm::SceneObject* settingsimage = nullptr;
    qm::SceneObject* playbutton = nullptr;
    qm::Slider* sfxvolume = nullptr;
    qm::Slider* musicvolume = nullptr;
    qm::AudioSource* bgmusic = nullptr;
    qm::Image* haptic = nullptr;
    qm::SpriteRef onSprite, offSprite;
    qm::Event<bool> OnToggleStateChanged;
    bool isOn = true;
    qm::Haptics* camhaptic = nullptr;

    void reapplyStoredLevels();
    void animate1();
    void animate2();
    void Toggle();
    void SetToggleState(bool on);
    void OnToggleOn();
    void OnToggleOff();
    void savesettings();
    void closesettings();
    void closesettings3();
    void closecomplete();
    void endmatch();

  protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

    // The length of one opening or closing step, fixed when the step starts.
    virtual float stepDuration() const = 0;
    // After the play button has grown.
    virtual void openingEnd() = 0;
    // Before the card shrinks.
    virtual void closingStart() = 0;
    // Whether the steps count real time (the time scale changing under them leaves them be).
    virtual bool stepsOnRealTime() const { return false; }
    // Stops the opening or closing under way, so the newer one alone drives the panel: a panel
    // closed while it opens never finishes opening.
    void stopSteps();

  private:
    void setHaptics(bool on);
    // The tween of one step, counting the time the panel's steps count.
    qm::Tween& asStep(qm::Tween& tween) const;
};

// Applies a stored "haptic" of 1 or 0 to the haptics switch; any other value changes nothing.
// Returns the stored value.
int applyStoredHaptic(qm::Engine& engine, qm::Haptics* haptics);

}  // namespace quill
