#include "platform/backend/sdl/SdlAudioBackend.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/backend/sdl/SdlHandles.h"
#include "platform/log/Log.h"

namespace engine {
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

struct WavDeleter {
    void operator()(Uint8* samples) const { SDL_FreeWAV(samples); }
};

// A clip's data: a chunk ready in the mix's format, or the file's own samples (the ball voices'
// 22 kHz take half the memory decoded at 44 kHz would) and the conversion to run on each play.
struct SdlClip {
    ChunkPtr ready;
    std::unique_ptr<Uint8, WavDeleter> samples;
    SDL_AudioCVT cvt{};  // its buffer and length are set on each play

    size_t convertedCapacity() const { return static_cast<size_t>(cvt.len) * cvt.len_mult; }
};

const SdlClip* clipOf(const AudioClip& clip) {
    return static_cast<const SdlClip*>(clip.data.get());
}

// The file's samples and their conversion when it is a WAV the mix cannot play as it stands;
// false for any other file, left to SDL_mixer.
bool readToConvert(const std::filesystem::path& file, SdlClip& clip) {
    SDL_AudioSpec wav;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.string().c_str(), &wav, &samples, &length) == nullptr) return false;
    clip.samples.reset(samples);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (SDL_BuildAudioCVT(&clip.cvt, wav.format, wav.channels, wav.freq, format,
                          static_cast<Uint8>(channels), rate) <= 0) {
        return false;
    }
    // Whole sample frames only, as SDL_mixer cuts them.
    const Uint32 frame = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    clip.cvt.len = static_cast<int>(length - length % frame);
    return true;
}

}  // namespace

// A converted clip's samples while a channel plays them.
struct SdlAudioBackend::Conversion {
    std::vector<Uint8> buffer;
    Mix_Chunk chunk{};
    int channel = -1;

    bool sounding() const {
        return channel >= 0 && Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == &chunk;
    }
};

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

std::shared_ptr<AudioClip> SdlAudioBackend::load(const std::filesystem::path& file,
                                                 std::string name) {
    auto data = std::make_shared<SdlClip>();
    if (readToConvert(file, *data)) {
        largestConversion_ = std::max(largestConversion_, data->convertedCapacity());
    } else {
        data->samples.reset();
        data->ready.reset(Mix_LoadWAV(file.string().c_str()));
        if (!data->ready) {
            Log::warning("Cannot read sound " + file.string() + ": " + Mix_GetError());
            return nullptr;
        }
        fitToSamples(*data->ready);
    }
    return std::make_shared<AudioClip>(AudioClip{std::move(name), file, std::move(data)});
}

SdlAudioBackend::Conversion& SdlAudioBackend::freeConversion() {
    for (auto& conversion : conversions_) {
        if (!conversion->sounding()) return *conversion;
    }
    conversions_.push_back(std::make_unique<Conversion>());
    return *conversions_.back();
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
    const SdlClip* data = clipOf(clip);
    if (data == nullptr) return -1;
    const int channel = freeChannel();
    if (channel < 0) return -1;
    // The volume first, so not one sample plays at the channel's previous level.
    Mix_Volume(channel, mixVolume(volume));
    if (data->ready) return Mix_PlayChannel(channel, data->ready.get(), loops);

    Conversion& conversion = freeConversion();
    // Every buffer fits the longest clip, so a reused one never needs to grow.
    if (conversion.buffer.size() < largestConversion_) conversion.buffer.resize(largestConversion_);
    SDL_AudioCVT cvt = data->cvt;
    cvt.buf = conversion.buffer.data();
    std::memcpy(cvt.buf, data->samples.get(), static_cast<size_t>(cvt.len));
    if (SDL_ConvertAudio(&cvt) != 0) return -1;
    conversion.chunk.abuf = cvt.buf;
    conversion.chunk.alen = static_cast<Uint32>(cvt.len_cvt);
    conversion.chunk.volume = MIX_MAX_VOLUME;
    conversion.channel = Mix_PlayChannel(channel, &conversion.chunk, loops);
    return conversion.channel;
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

}  // namespace engine
