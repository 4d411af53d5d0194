/*
 * Compares, as lines of text in order, the calls SimpleAudio makes on the audio engine, using a
 * recording engine in its place. Two gates decide what is heard: the sound switch kept in UserData
 * and, for effects, a minimum volume. Changing the switch itself makes engine calls, so tests
 * clear the record after such a step to see only what follows. With the switch off effects are
 * dropped, while music is started and held paused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/SimpleAudio.h"
#include "data/UserData.h"
#include "engine/platform/AudioEngine.h"
#include "game/FreshSettings.h"
#include "game/RecordingAudioEngine.h"

namespace {

// The tail of a recorded effect that plays once at full gain; numbers are written with six
// decimals.
const std::string kOnce = " once pitch 1.000000 pan 0.000000 gain 1.000000";

class SimpleAudioTest : public ::testing::Test {
protected:
    // The settings member is built before this runs, so init reads the fresh settings and not what
    // the previous test left in the UserData singleton.
    void SetUp() override {
        recorder = installRecordingAudio();
        UserData::getInstance()->init();
    }
    void TearDown() override { engine::AudioEngine::end(); }

    FreshSettings settings;
    RecordingAudioEngine* recorder = nullptr;
    SimpleAudio* audio = SimpleAudio::getInstance();
};

TEST_F(SimpleAudioTest, LoadSoundsPreloadsEverySoundThenAppliesTheSoundSwitch) {
    EXPECT_TRUE(audio->loadSounds());
    // Music comes first, then the effects. The two resume lines at the end are the switch being
    // applied while it is on; they must follow the preloads.
    const std::vector<std::string> expected = {
        "preloadMusic sounds/BG.mp3",
        "preloadMusic sounds/sa_gamestart.mp3",
        "preloadEffect sounds/sa_button.mp3",
        "preloadEffect sounds/sa_moving.mp3",
        "preloadEffect sounds/sa_shoot.mp3",
        "preloadEffect sounds/sa_hit_brick.mp3",
        "preloadEffect sounds/sa_hit_steel.mp3",
        "preloadEffect sounds/sa_hit_tank.mp3",
        "preloadEffect sounds/sa_upgrade.mp3",
        "preloadEffect sounds/sa_eat_power.mp3",
        "resumeMusic",
        "resumeAllEffects",
    };
    EXPECT_EQ(recorder->calls, expected);
}

TEST_F(SimpleAudioTest, ASecondShotCutsOffTheFirstButNotOtherSounds) {
    // Ids are nonzero for an effect that plays; 0 is the answer for one that was not started.
    int shot = audio->playAudioEffectByType(AUDIO_SHOOT, 1.0f, false);
    int hit = audio->playAudioEffectByType(AUDIO_HIT_TANK, 1.0f, false);
    EXPECT_NE(shot, 0);
    EXPECT_NE(hit, shot);
    recorder->calls.clear();
    int second = audio->playAudioEffectByType(AUDIO_SHOOT, 0.5f, false);
    // nextId is the id the recorder gives out next, so the one just used is one less. This shows
    // that the caller gets the new shot's id and not that of the shot cut off.
    EXPECT_EQ(second, static_cast<int>(recorder->nextId) - 1);
    const std::vector<std::string> expected = {
        "stopEffect " + std::to_string(shot),
        // Full loudness: the volume only decides whether the effect is heard.
        "playEffect sounds/sa_shoot.mp3" + kOnce,
    };
    EXPECT_EQ(recorder->calls, expected);
}

TEST_F(SimpleAudioTest, EffectsQuieterThanTheHearingThresholdAreNotPlayed) {
    // 1 - d² / 1920² at the distance where a world sound fades out.
    const float atThreshold = 0.1f;
    // The largest float below 0.1f, so the limit is tested to a single step: this value is silent,
    // while 0.1f itself is still heard.
    const float justBelow = std::nextafter(atThreshold, 0.0f);
    EXPECT_EQ(audio->playAudioEffectByType(AUDIO_HIT_BRICK, justBelow, false), 0);
    EXPECT_EQ(audio->playAudioEffectByType(AUDIO_HIT_BRICK, 0.0f, false), 0);
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_NE(audio->playAudioEffectByType(AUDIO_HIT_BRICK, atThreshold, false), 0);
    // back() needs a nonempty record, hence the assertion before it.
    ASSERT_FALSE(recorder->calls.empty());
    EXPECT_EQ(recorder->calls.back(), "playEffect sounds/sa_hit_brick.mp3" + kOnce);
}

TEST_F(SimpleAudioTest, MusicFollowsTheScenes) {
    audio->playAudioBackgroundByType(AUDIO_BG, 1.0f, true);
    audio->playAudioBackgroundByType(AUDIO_GAME_START, 1.0f, false);
    audio->stopAudioBackground();
    audio->pauseAllMusic();
    audio->resumeAllMusic();
    // The second track replaces the first without a stopMusic between them, and pausing or
    // resuming everything takes two engine calls, music before effects.
    const std::vector<std::string> expected = {
        "playMusic sounds/BG.mp3 loop",
        "playMusic sounds/sa_gamestart.mp3 once",
        "stopMusic",
        "pauseMusic",
        "pauseAllEffects",
        "resumeMusic",
        "resumeAllEffects",
    };
    EXPECT_EQ(recorder->calls, expected);
}

TEST_F(SimpleAudioTest, MusicVolumeChangesOnlyWhileTheSoundIsOn) {
    UserData::getInstance()->setSoundStatus(false);
    // Drops the pause calls made by switching the sound off, so that an empty record below speaks
    // for the volume call alone.
    recorder->calls.clear();
    audio->setBackgroundMusicVolume(0.5f);
    EXPECT_TRUE(recorder->calls.empty());

    UserData::getInstance()->setSoundStatus(true);
    recorder->calls.clear();
    audio->setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"setMusicVolume 0.500000"}));
}

// The switch as stored decides from the start: off, no effect is heard, music waits paused,
// the foreground leaves it silent, and switching on lets the waiting music play.
TEST_F(SimpleAudioTest, AStoredOffKeepsEverySoundHeldUntilSwitchedOn) {
    // Writes the off value straight into the settings and has init read it back, as a start with a
    // stored choice would, without going through setSoundStatus.
    UserData::getInstance()->saveVariables(0.0f, "tank_db_sound");
    UserData::getInstance()->init();
    audio->loadSounds();
    recorder->calls.clear();
    audio->playAudioBackgroundByType(AUDIO_BG, 1.0f, true);
    EXPECT_EQ(audio->playAudioEffectByType(AUDIO_BUTTON, 1.0f, false), 0);
    audio->pauseAllMusic();
    audio->resumeAllMusic();
    // The first pauseMusic belongs to the play call, which starts the track and holds it at once.
    // The second, with pauseAllEffects, comes from pauseAllMusic. The button effect and
    // resumeAllMusic add nothing.
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{"playMusic sounds/BG.mp3 loop", "pauseMusic", "pauseMusic",
                                        "pauseAllEffects"}));

    recorder->calls.clear();
    UserData::getInstance()->setSoundStatus(true);
    // The waiting track is resumed, not played again, so no playMusic appears.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"resumeMusic", "resumeAllEffects"}));
    EXPECT_GT(audio->playAudioEffectByType(AUDIO_BUTTON, 1.0f, false), 0);

    recorder->calls.clear();
    UserData::getInstance()->setSoundStatus(false);
    // Switching off twice pauses twice: the status is applied each time, even when it has not
    // changed.
    UserData::getInstance()->setSoundStatus(false);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"pauseMusic", "pauseAllEffects",
                                                         "pauseMusic", "pauseAllEffects"}));
    EXPECT_EQ(UserData::getInstance()->getStringVariables("tank_db_sound", ""), "0.000000");
}

}  // namespace
