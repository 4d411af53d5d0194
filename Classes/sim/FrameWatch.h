#pragma once

class BattleLayer;

// Looks at the world of a headless battle or stage after every frame, for runs that check it
// as it goes. It only reads; nothing it does feeds back into the battle.
class FrameWatch {
public:
    virtual ~FrameWatch() = default;

    // The world is set up, before its first frame.
    virtual void begin(const BattleLayer& layer) = 0;
    // After each frame, counted from 1, also those that run on after the end; false stops the
    // run there (the battle does not end by itself).
    virtual bool afterFrame(const BattleLayer& layer, long frame) = 0;
    // The battle is over (booked, decided or out of time); the frames that follow show the
    // world going on under the result, as the screen does.
    virtual void end(const BattleLayer& layer) = 0;

    // The end of a run that has stepped `frame` frames: `end`, then `frames` more frames of
    // `frameSeconds`, looked at one by one.
    void runOn(const BattleLayer& layer, long frame, int frames, double frameSeconds);
};
