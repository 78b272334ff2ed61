/*
 * Builds a scene with one music source, three effect sources, an audio manager and an ads manager,
 * then checks the levels and ad requests that follow. Levels come from the preferences at the
 * start and again when an adjust method is called. The match entry comes from the scripted
 * platform and decides whether the audio manager asks for an interstitial. Preferences and the
 * match are therefore set before the first frame.
 */
#include "shell/audiomanager.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Ads.h"
#include "platform/services/ScriptedPlatform.h"
#include "platform/services/Services.h"
#include "shell/adsmanager.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

class AudioManagerTest : public EngineTest {
  public:
    // These pointers borrow from the scene, which owns the sources. They are filled by build(),
    // which appends to effects, so a test calls it once.
    engine::AudioSource* music = nullptr;
    std::vector<engine::AudioSource*> effects;

    audiomanager& build(std::optional<bool> isCash) {
        // An empty isCash stands for a match that does not say whether it is paid.
        dynamic_cast<engine::ScriptedPlatform&>(*engine.services().platform)
            .setMatch({.isCash = isCash});
        // The batch stays open until build() returns, so the sources are wired up and the ads
        // manager exists before the batch closes.
        engine::Scene::Batch batch(scene());
        music = &scene().create({.name = "music"}).add<engine::AudioSource>();
        auto& audio = scene().create({.name = "audiomanager"}).add<audiomanager>();
        audio.bgmusic = *music;
        for (int i = 0; i < 3; ++i) {
            effects.push_back(&scene().create({.name = "fx"}).add<engine::AudioSource>());
            audio.sfxaudios.emplace_back(*effects.back());
        }
        scene().create({.name = "adsmanager"}).add<adsmanager>();
        return audio;
    }
    int interstitialLoads() {
        return dynamic_cast<engine::RecordingAds&>(*engine.services().ads)
            .count("load Interstitial_Android");
    }
};

TEST_F(AudioManagerTest, AFirstRunPlaysAtFullLevel) {
    audiomanager& audio = build(std::nullopt);
    step();
    EXPECT_EQ(music->volume(), 1);
    for (auto* fx : effects)
        EXPECT_EQ(fx->volume(), 1);
    EXPECT_EQ(audio.musicvolume, 1);
}

TEST_F(AudioManagerTest, StoredLevelsApplyAtStartAndAfterASave) {
    engine.prefs().setFloat("music_volume", 0.3f);
    engine.prefs().setFloat("sfx_volume", 0.6f);
    audiomanager& audio = build(true);
    step();
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);
    for (auto* fx : effects)
        EXPECT_FLOAT_EQ(fx->volume(), 0.6f);

    engine.prefs().setFloat("music_volume", 0.8f);
    engine.prefs().setFloat("sfx_volume", 0.1f);
    audio.adjustmusic();
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
    // The stored effects level is already 0.1 here, but the sources keep 0.6 until adjustsfx() is
    // called.
    EXPECT_FLOAT_EQ(effects[0]->volume(), 0.6f);  // each level on its own call
    audio.adjustsfx();
    for (auto* fx : effects)
        EXPECT_FLOAT_EQ(fx->volume(), 0.1f);
    EXPECT_FLOAT_EQ(audio.sfxvolume, 0.1f);
}

// An entry as the platform reports it and the flag it must lead to. An absent entry counts as
// paid.
struct Entry {
    const char* name;
    std::optional<bool> isCash;
    bool iscashhh;
};
void PrintTo(const Entry& c, std::ostream* os) {
    *os << c.name;
}

class AudioManagerEntryTest : public AudioManagerTest,
                              public ::testing::WithParamInterface<Entry> {};

TEST_P(AudioManagerEntryTest, OnlyAPracticeMatchLoadsTheInterstitial) {
    audiomanager& audio = build(GetParam().isCash);
    step();
    EXPECT_EQ(audio.iscashhh, GetParam().iscashhh);
    // The ads manager's own start loads it once after initialising; a practice match asks once
    // more.
    step(2);
    // A paid or absent entry leaves the ads manager's single load, and a practice entry makes it
    // two.
    EXPECT_EQ(interstitialLoads(), GetParam().iscashhh ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Entries, AudioManagerEntryTest,
                         ::testing::Values(Entry{"Absent", std::nullopt, true},
                                           Entry{"Paid", true, true},
                                           Entry{"Practice", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
