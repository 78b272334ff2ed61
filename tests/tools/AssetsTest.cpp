// The built audio assets: every file Resources may ask for is a readable PCM wave with sound in it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// Reads built WAV files from the assets folder and checks their level, length and edges. Each test
// builds a path with assetFile, has readWave parse the file, and stops at ASSERT_TRUE if nothing
// comes back, so the later checks can dereference the result. A returned wave is 16-bit mono with
// a nonzero rate, which lets seconds() divide by the rate and treat one sample as one frame.
struct Wave {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;

    // Widening before abs lets -32768 count as 32768, above kFullScale; with no samples the peak
    // is 0.
    int peak() const {
        int peak = 0;
        for (std::int16_t s : samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }
    double seconds() const { return static_cast<double>(samples.size()) / rate; }
};

// Little-endian, built from the highest byte down: bytes 44 AC (hex) give 0xAC44, or 44100. The
// unsigned cast stops bytes from 0x80 up sign-extending. The caller must keep at + width within
// bytes.
std::uint32_t le(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int b = width - 1; b >= 0; --b)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + b]);
    return value;
}

// Walks the RIFF chunks rather than assuming a 44-byte header, as a real player would.
std::optional<Wave> readWave(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as an empty string and is turned away here.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    Wave wave;
    bool hasData = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::string id = bytes.substr(at, 4);
        std::size_t size = le(bytes, at + 4, 4);
        std::size_t body = at + 8;
        // Keeps every read of the chunk body below inside the buffer.
        if (body + size > bytes.size()) return std::nullopt;
        if (id == "fmt ") {
            if (size < 16 || le(bytes, body, 2) != 1) return std::nullopt;  // PCM only
            wave.channels = static_cast<int>(le(bytes, body + 2, 2));
            wave.rate = static_cast<int>(le(bytes, body + 4, 4));
            wave.bits = static_cast<int>(le(bytes, body + 14, 2));
        } else if (id == "data") {
            // An odd last byte is dropped: 5 bytes give 2 samples. The cast restores the sign, so
            // 0xFFFF becomes -1.
            for (std::size_t i = 0; i + 1 < size; i += 2)
                wave.samples.push_back(static_cast<std::int16_t>(le(bytes, body + i, 2)));
            hasData = true;
        }
        // Odd-sized chunks carry a pad byte: a body at 20 of size 5 puts the next header at 26.
        at = body + size + (size & 1);
    }
    // Checked after the walk, so chunk order does not matter; without a fmt chunk the rate stays 0
    // and the file is rejected.
    if (!hasData || wave.rate == 0 || wave.bits != 16 || wave.channels != 1) return std::nullopt;
    return wave;
}

std::string assetFile(const std::string& name) {
    return std::string(QUILLMERE_ASSETS_DIR) + "/" + name;
}

constexpr int kFullScale = 32767;

TEST(GeneratedSounds, EffectsAreAudibleUnclippedAndStartAndEndOnSilence) {
    const char* effects[] = {"Sounds/pop.wav",     "Sounds/wrong.wav", "Sounds/bingo.wav",
                             "Sounds/tick.wav",    "Sounds/go.wav",    "Sounds/timeup.wav",
                             "Sounds/fanfare.wav", "Sounds/click.wav", "Sounds/star.wav"};
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        std::optional<Wave> wave = readWave(assetFile(name));
        ASSERT_TRUE(wave) << "missing or not a 16-bit mono PCM wave";
        EXPECT_EQ(wave->rate, 44100);
        EXPECT_GT(wave->peak(), kFullScale / 4) << "normalised far too quiet";
        EXPECT_LT(wave->peak(), kFullScale) << "clipped";
        // A hard edge at either end is heard as a click every time the effect fires.
        EXPECT_LT(std::abs(wave->samples.front()), kFullScale / 100);
        // The limit is 327 in integer division.
        EXPECT_LT(std::abs(wave->samples.back()), kFullScale / 100);
    }
}

TEST(GeneratedSounds, MusicLoopsHaveNoSeamAtTheWrap) {
    for (const char* name : {"Music/loop.wav", "bgmusic.wav"}) {
        SCOPED_TRACE(name);
        std::optional<Wave> wave = readWave(assetFile(name));
        ASSERT_TRUE(wave) << "missing or not a 16-bit mono PCM wave";
        EXPECT_GE(wave->seconds(), 8.0);
        EXPECT_LE(wave->seconds(), 16.0);
        EXPECT_GT(wave->peak(), 0);
        EXPECT_LT(wave->peak(), kFullScale);
        // Playing back to back, the last sample runs into the first; a jump there pops each loop.
        int jump = std::abs(wave->samples.back() - wave->samples.front());
        EXPECT_LT(jump, kFullScale / 100);
    }
}

TEST(GeneratedAnnouncements, EveryBallHasASpokenClipUnderItsLetterAndNumber) {
    // The first clip stands for the whole set: if it is absent the test skips, but any later gap
    // fails.
    if (!std::ifstream(assetFile("AudioFiles/b1.wav")))
        GTEST_SKIP() << "espeak-ng was not available when the assets were built";
    const char letters[] = {'b', 'i', 'n', 'g', 'o'};
    for (int ball = 1; ball <= 75; ++ball) {
        // Fifteen balls to a letter: 15 gives index 0 (b15), 16 gives 1 (i16), 75 gives 4 (o75).
        std::string name = "AudioFiles/" + std::string(1, letters[(ball - 1) / 15]) +
                           std::to_string(ball) + ".wav";
        SCOPED_TRACE(name);
        std::optional<Wave> wave = readWave(assetFile(name));
        ASSERT_TRUE(wave) << "missing or not a 16-bit mono PCM wave";
        EXPECT_GT(wave->seconds(), 0.3) << "too short to hold a letter and a number";
        EXPECT_GT(wave->peak(), kFullScale / 20) << "silent clip";
    }
}

}  // namespace
