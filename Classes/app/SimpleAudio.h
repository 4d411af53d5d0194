#pragma once

// The game's sounds; each names one file under "sounds/".
enum E_AUDIO_EFFECT_TYPE {
    AUDIO_BG = 0,          // home theme, looped music
    AUDIO_GAME_START = 1,  // battle start jingle, music once
    AUDIO_BUTTON = 2,
    AUDIO_MOVING = 3,  // loaded, never played
    AUDIO_SHOOT = 4,
    AUDIO_HIT_BRICK = 5,
    AUDIO_HIT_STEEL = 6,
    AUDIO_HIT_TANK = 7,
    AUDIO_UPGRADE = 8,
    AUDIO_EAT_POWER = 9,
};

constexpr int kAudioTypeCount = 10;

// The only way the game makes sound: music on the engine's music channel, short effects on its
// effect voices, at most one instance of each effect at a time. The stored sound switch
// decides: while it is off no effect plays and music waits paused for it to come on. The save
// store tells it the switch whenever it reads or writes it.
class SimpleAudio {
public:
    static SimpleAudio* getInstance();
    static const char* getFileName(E_AUDIO_EFFECT_TYPE type);

    // Preloads every sound, then applies the sound switch. Called once at start-up.
    bool loadSounds();

    // Only records the switch; what it holds or brings back is up to the one who switches.
    void setSoundOn(bool on) { _soundOn = on; }
    bool isSoundOn() const { return _soundOn; }

    // Replaces the music (paused while the sound is off); the volume is not used.
    void playAudioBackgroundByType(E_AUDIO_EFFECT_TYPE type, float volume, bool loop);
    void stopAudioBackground();
    // The engine's play id, or 0 when nothing played. The volume only decides whether the
    // effect is heard at all (from 0.1 up); a heard effect plays at full loudness and cuts off
    // the previous instance of the same sound.
    int playAudioEffectByType(E_AUDIO_EFFECT_TYPE type, float volume, bool unused);
    void pauseAllMusic();
    // Nothing while the sound is off.
    void resumeAllMusic();
    // Only while the sound switch is on.
    void setBackgroundMusicVolume(float volume);

private:
    SimpleAudio();

    int _playIds[kAudioTypeCount];
    // On until the save store says otherwise, as on a fresh install.
    bool _soundOn = true;
};
