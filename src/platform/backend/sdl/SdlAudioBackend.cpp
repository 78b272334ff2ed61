#include "platform/backend/sdl/SdlAudioBackend.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/audio/DeferredAudioBackend.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/log/Log.h"

namespace qm {
namespace {

constexpr int kFirstChannels = 16;
// Every sound the game has is mono and none is panned, so the mix is mono too: the speakers get
// the same signal either way (SDL spreads it over the device's channels), and each decoded clip
// takes half the memory (the ball voices: 13 MB instead of 26).
constexpr int kMixChannels = 1;
constexpr int kMostChannels = 64;

int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL_mixer converts a file to the device's format in a buffer sized for the conversion's widest
// step and keeps it whole: for the ball voices (22 kHz mono, played at 44 kHz) several times
// the samples. The samples alone are kept.
void fitToSamples(Mix_Chunk& chunk) {
    if (chunk.allocated == 0 || chunk.abuf == nullptr || chunk.alen == 0) return;
    if (void* fitted = SDL_realloc(chunk.abuf, chunk.alen))
        chunk.abuf = static_cast<Uint8*>(fitted);
}

Mix_Chunk* chunkOf(const AudioClip& clip) {
    return static_cast<Mix_Chunk*>(clip.data.get());
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() : audio_(SDL_INIT_AUDIO) {
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, kMixChannels, 1024) != 0) {
        throw std::runtime_error(Mix_GetError());
    }
    Mix_Init(MIX_INIT_OGG);
    owners_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
}

std::unique_ptr<AudioBackend> SdlAudioBackend::tryOpen(std::string& failure) {
    try {
        auto backend = std::make_unique<SdlAudioBackend>();
        const char* driver = SDL_GetCurrentAudioDriver();
        if (driver != nullptr && std::strcmp(driver, "dummy") != 0 &&
            std::strcmp(driver, "disk") != 0) {
            return backend;
        }
        failure = std::string("driver ") + (driver ? driver : "none");
    } catch (const std::exception& e) {
        failure = e.what();
    }
    return nullptr;
}

std::unique_ptr<AudioBackend> SdlAudioBackend::openOrSilent() {
    std::string reason;
    if (auto backend = tryOpen(reason)) return backend;
    Log::warning("No audio device: the game runs silent (" + reason + ")");
    return std::make_unique<RecordingAudioBackend>();
}

std::unique_ptr<AudioBackend> SdlAudioBackend::openInBackground() {
    return std::make_unique<DeferredAudioBackend>(&SdlAudioBackend::tryOpen);
}

std::shared_ptr<AudioClip> SdlAudioBackend::load(const std::filesystem::path& file,
                                                 std::string name) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (chunk == nullptr) {
        Log::warning("Cannot read sound " + file.string() + ": " + Mix_GetError());
        return nullptr;
    }
    fitToSamples(*chunk);
    return std::make_shared<AudioClip>(
        AudioClip{std::move(name), file, std::shared_ptr<void>(chunk, SdlDeleter{})});
}

int SdlAudioBackend::freeChannel() {
    for (size_t c = 0; c < owners_.size(); ++c) {
        if (Mix_Playing(static_cast<int>(c)) == 0) return static_cast<int>(c);
    }
    if (owners_.size() >= static_cast<size_t>(kMostChannels)) return -1;
    // Every channel is busy: open more rather than drop the sound.
    const size_t first = owners_.size();
    owners_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(first) * 2)), 0);
    return first < owners_.size() ? static_cast<int>(first) : -1;
}

int SdlAudioBackend::startChannel(const AudioClip& clip, float volume, int loops) {
    Mix_Chunk* chunk = chunkOf(clip);
    if (chunk == nullptr) return -1;
    const int channel = freeChannel();
    if (channel < 0) return -1;
    // The volume first, so not one sample plays at the channel's previous level.
    Mix_Volume(channel, mixVolume(volume));
    return Mix_PlayChannel(channel, chunk, loops);
}

void SdlAudioBackend::playOneShot(int, const AudioClip& clip, float volume) {
    const int channel = startChannel(clip, volume, 0);
    if (channel >= 0) owners_[static_cast<size_t>(channel)] = 0;
}

void SdlAudioBackend::play(int source, const AudioClip& clip, float volume, bool loop) {
    stop(source);
    volumes_[source] = volume;
    const int channel = startChannel(clip, volume, loop ? -1 : 0);
    if (channel < 0) return;
    owners_[static_cast<size_t>(channel)] = source;
    channels_[source] = channel;
}

int SdlAudioBackend::channelOf(int source) const {
    const auto it = channels_.find(source);
    if (it == channels_.end()) return -1;
    const int channel = it->second;
    // A channel the source's clip finished on may since carry somebody else's sound.
    if (owners_[static_cast<size_t>(channel)] != source || Mix_Playing(channel) == 0) return -1;
    return channel;
}

void SdlAudioBackend::stop(int source) {
    if (const int channel = channelOf(source); channel >= 0) Mix_HaltChannel(channel);
    channels_.erase(source);
}

void SdlAudioBackend::setVolume(int source, float volume) {
    volumes_[source] = volume;
    if (const int channel = channelOf(source); channel >= 0) Mix_Volume(channel, mixVolume(volume));
}

bool SdlAudioBackend::isPlaying(int source) const {
    return channelOf(source) >= 0;
}

int SdlAudioBackend::channelsPlaying() const {
    return Mix_Playing(-1);
}

float SdlAudioBackend::channelVolume(int source) const {
    const int channel = channelOf(source);
    if (channel < 0) return -1;
    return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

}  // namespace qm
