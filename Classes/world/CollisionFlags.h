#pragma once

// The sides on which a movement step was stopped, as returned by the collision checks.
enum ECollisionFlag {
    HIT_LEFT = 0x02,   // a step towards -x
    HIT_RIGHT = 0x04,  // a step towards +x
    HIT_UP = 0x08,     // a step towards +y
    HIT_DOWN = 0x10,   // a step towards -y
    HIT_EDGE = 0x20,   // a non-tank object reached the battlefield's edge margin
};
