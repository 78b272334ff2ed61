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

namespace engine {
class AudioSource;
class Haptics;
class Image;
class SceneObject;
class Slider;
class Tween;
}  // namespace engine

namespace game {

class LevelsPanelBase : public engine::Component {
  public:
    static constexpr float kStep_s = 0.2f;

    engine::Image* settingspanel = nullptr;
    engine::Color transparentColor{};
    engine::Color opaqueColor{0, 0, 0, 0.7f};
    engine::SceneObject* settingsimage = nullptr;
    engine::SceneObject* playbutton = nullptr;
    engine::Slider* sfxvolume = nullptr;
    engine::Slider* musicvolume = nullptr;
    engine::AudioSource* bgmusic = nullptr;
    engine::Image* haptic = nullptr;
    engine::SpriteRef onSprite, offSprite;
    engine::Event<bool> OnToggleStateChanged;
    bool isOn = true;
    engine::Haptics* camhaptic = nullptr;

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
    engine::Tween& asStep(engine::Tween& tween) const;
};

// Applies a stored "haptic" of 1 or 0 to the haptics switch; any other value changes nothing.
// Returns the stored value.
int applyStoredHaptic(engine::Engine& engine, engine::Haptics* haptics);

}  // namespace game
