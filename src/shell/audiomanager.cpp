/*
 * Copies the stored volumes to the scene's audio sources at start and again whenever either adjust
 * method is called, keeping the value last read in its fields. In a practice match it also asks
 * the ads manager for an interstitial.
 */
#include "shell/audiomanager.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/MatchPlatform.h"
#include "shell/PreferenceKeys.h"
#include "shell/adsmanager.h"

namespace game {

void audiomanager::onCreate() {
    // A destroyed instance reads as empty, so the new scene's manager takes over.
    if (!instance) instance = this;
}

void audiomanager::onStart() {
    adjustmusic();
    adjustsfx();
    iscashhh = !engine().services().platform->currentMatch().isPractice();
    if (!iscashhh) {
        // A scene may run without an ads manager; then no ad is requested.
        if (adsmanager* ads = adsmanager::instance.get()) ads->LoadNonRewardedAd();
    }
}

void audiomanager::adjustmusic() {
    musicvolume = engine().prefs().getFloat(PreferenceKeys::music_volume.name,
                                            PreferenceKeys::music_volume.fallback);
    if (bgmusic) bgmusic->setVolume(musicvolume);
}

void audiomanager::adjustsfx() {
    sfxvolume = engine().prefs().getFloat(PreferenceKeys::sfx_volume.name,
                                          PreferenceKeys::sfx_volume.fallback);
    for (const engine::Ref<engine::AudioSource>& source : sfxaudios) {
        // References that are unset or whose source is gone are skipped, and the rest still get
        // the level.
        if (source) source->setVolume(sfxvolume);
    }
}

}  // namespace game
