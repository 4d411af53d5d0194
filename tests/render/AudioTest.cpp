/*
 * Holds the silent engine and the mixer engine to the same behaviour for effects, music and bad
 * files. Each test writes its own sound files, points the file search at them and opens a fresh
 * engine, so no ids or volumes carry over from one test to the next. Where the engines may differ,
 * as in decoding, the test asks the engine whether it is silent. A last test checks which engine
 * is chosen under SDL's dummy driver.
 */
#include <gtest/gtest.h>

#include "support/CaseName.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/MixerAudioEngine.h"
#include "engine/platform/SilentAudioEngine.h"

using namespace engine;

namespace {

// Writes the lowest bytes first, the order WAV needs, whatever the machine's own order: 22050
// (0x5622) in 4 bytes becomes 22 56 00 00.
void put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// Half a second of a 440 Hz tone as 16-bit mono PCM in a WAV file.
void writeTone(const std::string& path) {
    // Half of 22050 gives 11025 samples, which at 2 bytes each are 22050 bytes of sound.
    const uint32_t rate = 22050, samples = rate / 2;
    std::vector<uint8_t> wav;
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data chunk's header, then the samples. Here that is 36 + 22050 = 22086.
    put(wav, 36 + samples * 2, 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(wav, 16, 4);
    put(wav, 1, 2);  // PCM
    put(wav, 1, 2);  // mono
    put(wav, rate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three must change
    // together if the format does.
    put(wav, rate * 2, 4);
    put(wav, 2, 2);
    put(wav, 16, 2);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    put(wav, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) {
        auto sample = static_cast<int16_t>(8000.0 * std::sin(2.0 * M_PI * 440.0 * i / rate));
        put(wav, static_cast<uint16_t>(sample), 2);
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before an engine opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
}

// Holds a function rather than an engine, so that an engine is opened only when a test starts and
// each test owns its own.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<AudioEngine>()> open;
};

// GoogleTest finds this by the parameter's type and prints the name in place of raw bytes.
void PrintTo(const Backend& c, std::ostream* os) {
    *os << c.name;
}

class AudioBackends : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // A folder per test: CTest runs them side by side, and a file being rewritten by one
        // would not decode in another.
        std::string folder = FileUtils::getInstance()->getWritablePath() + "sounds-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test's name has a slash before its case, so this makes nested folders
        // and the two engines' files stay apart.
        std::filesystem::create_directories(folder);
        FileUtils::getInstance()->setSearchPaths({folder});
        writeTone(folder + "/tone.wav");
        std::ofstream(folder + "/noise.wav") << "not a sound at all";
        audio = GetParam().open();
        // A fatal failure in SetUp skips the test body, so the tests can use the engine without
        // checking for null.
        ASSERT_NE(audio, nullptr);
    }

    std::unique_ptr<AudioEngine> audio;
};

}  // namespace

TEST_P(AudioBackends, EffectsGetIdsStopByIdAndPauseTogether) {
    // Looping keeps the half-second tone from ending by itself while the checks run.
    unsigned first = audio->playEffect("tone.wav", true, 1.0f, -0.5f, 0.8f);
    unsigned second = audio->playEffect("tone.wav", true, 1.0f, 0.5f, 1.0f);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_TRUE(audio->isEffectPlaying(first));
    EXPECT_TRUE(audio->isEffectPlaying(second));

    audio->stopEffect(first);
    EXPECT_FALSE(audio->isEffectPlaying(first));
    EXPECT_TRUE(audio->isEffectPlaying(second));
    audio->stopEffect(first);  // stopping twice is harmless
    audio->stopEffect(12345);  // so is an id never handed out

    audio->pauseAllEffects();
    EXPECT_TRUE(audio->isEffectPaused(second));
    // Started during the pause, on the voice the stopped one left free: it plays.
    unsigned third = audio->playEffect("tone.wav", true, 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(audio->isEffectPlaying(third));
    EXPECT_FALSE(audio->isEffectPaused(third));
    EXPECT_TRUE(audio->isEffectPaused(second));
    audio->resumeAllEffects();
    EXPECT_FALSE(audio->isEffectPaused(second));
    EXPECT_TRUE(audio->isEffectPlaying(second));
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(second));
}

TEST_P(AudioBackends, MusicPlaysPausesResumesAndStops) {
    audio->preloadMusic("tone.wav");
    audio->playMusic("tone.wav", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->setMusicVolume(2.0f);
    // Volumes above 1 are held at 1, so 2.0 reads back as 1.0.
    EXPECT_EQ(audio->getMusicVolume(), 1.0f);
    audio->setMusicVolume(0.25f);
    EXPECT_EQ(audio->getMusicVolume(), 0.25f);
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_P(AudioBackends, MissingOrUndecodableFilesLogAndPlayNothing) {
    LogCapture capture;
    // An id of 0 means that no effect was started, which is why the ids of working effects are
    // checked against it.
    EXPECT_EQ(audio->playEffect("missing.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_TRUE(capture.contains("missing.wav")) << capture.text();
    audio->playMusic("missing.ogg", true);
    EXPECT_FALSE(audio->isMusicPlaying());
    if (!audio->isSilent()) {
        // Clearing drops the messages about the missing files, so the next match can come only
        // from the file that exists but holds no sound.
        capture.clear();
        EXPECT_EQ(audio->playEffect("noise.wav", false, 1.0f, 0.0f, 1.0f), 0u);
        EXPECT_TRUE(capture.contains("cannot decode noise.wav")) << capture.text();
    }
    // What worked before still works.
    EXPECT_NE(audio->playEffect("tone.wav", false, 1.0f, 0.0f, 1.0f), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Engines, AudioBackends,
    ::testing::Values(Backend{"silent", [] { return std::make_unique<SilentAudioEngine>(); }},
                      Backend{"mixerOnTheDummyDriver",
                              []() -> std::unique_ptr<AudioEngine> {
                                  return MixerAudioEngine::open();
                              }}),
    CaseName());

TEST(AudioEngineChoice, TheDummyDriverGetsTheSilentEngine) {
    // The environment must name the dummy driver before the shared engine is first asked for, or
    // the next check would say nothing about this choice.
    ASSERT_STREQ(SDL_getenv("SDL_AUDIODRIVER"), "dummy");
    EXPECT_TRUE(AudioEngine::getInstance()->isSilent());
    AudioEngine::end();
}
