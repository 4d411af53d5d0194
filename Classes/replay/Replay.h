#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/BulletType.h"
#include "app/GameMode.h"
#include "arena/ReplayEvent.h"
#include "engine/base/Vec2.h"

// One step of a battle, in the order it happened: either a frame of the battle scene, with
// its time and the controls as they stood, or an event between frames.
struct ReplayStep {
    bool isEvent = false;
    // A frame: its length, the direction the stick or keys gave (zero: stop) and whether fire
    // was held.
    float dt = 0.0f;
    engine::Vec2 direction;
    bool fireHeld = false;
    // An event.
    EReplayEvent event = EReplayEvent::FIRE;
    uint8_t argument = 0;

    static ReplayStep frame(float dt, const engine::Vec2& direction, bool fireHeld) {
        ReplayStep step;
        step.dt = dt;
        step.direction = direction;
        step.fireHeld = fireHeld;
        return step;
    }
    static ReplayStep of(EReplayEvent event, uint8_t argument = 0) {
        ReplayStep step;
        step.isEvent = true;
        step.event = event;
        step.argument = argument;
        return step;
    }
    bool operator==(const ReplayStep& other) const;
};

// One battle as it was played, enough to play it again exactly: the content and the seed it
// ran on, the player's side at its start, the steps, every reading of the wall clock (the
// timed arena counts down on it), and the digest of the state it ended in.
struct Replay {
    // Format 2 came with the engine's own integer draws: a battle of format 1 plays out
    // differently from its seed now, so its final digest could never be met.
    static constexpr uint16_t kVersion = 2;
    // The longest name the home scene's field takes is eight characters of up to four bytes.
    static constexpr size_t kMaxNameBytes = 32;

    uint64_t contentDigest = 0;
    uint32_t seed = 0;
    EGameMode mode = MODE_ARENA_TIMED;
    int stage = 0;  // level mode's stage, 0 in the arena
    std::string playerName;
    int skin = 0;
    // Owned special ammunition by `EBulletType`; the ordinary kind (0) is unlimited.
    int bullets[kBulletTypeCount] = {};
    std::vector<ReplayStep> steps;
    std::vector<int64_t> clockReadings;
    uint64_t finalDigest = 0;

    long frameCount() const;
    bool operator==(const Replay& other) const;
};
