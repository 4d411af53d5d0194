#pragma once

// The kinds of ammunition. Only the ordinary bullet is unlimited; the others are bought in the
// shop or picked up in battle, and counted per kind.
enum EBulletType : int {
    BULLET_ORDINARY = 0,
    BULLET_BOOM = 1,
    BULLET_DOUBLE = 2,
    BULLET_LASER = 3,
};

constexpr int kBulletTypeCount = 4;
