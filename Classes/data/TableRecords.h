#pragma once

#include <cstddef>

// The rows of the configuration tables, in fixed layout. Field names are the tables' keys.
// Every record starts zero-filled apart from a tank's level.

// A "text" member: at most 99 bytes, always terminated.
constexpr size_t kTextFieldSize = 100;

// "datas/game.json": the arena's base values; the game reads the first row only.
struct _LevelProperty {
    unsigned ID = 0;
    float reviveCD = 0.0f;
    bool isReviveDid = false;
    float reviveTime = 0.0f;
    int tankSpeed = 0;
    int bulletSpeed = 0;
    int timeModeSec = 0;
    int map_size[2] = {0, 0};  // width, then height, in arena chunks
};

// "datas/tank.json" (row i is upgrade level i + 1) and "datas/levelTank.json" (the enemy
// kinds of level mode; ID 0 is the player's own tank there).
struct _TankProperty {
    unsigned ID = 0;
    char name[kTextFieldSize] = {};
    int life = 0;
    float speedScale = 0.0f;
    int bulletType = 0;
    float bulletSpeedScale = 0.0f;
    int bulletPower = 0;
    int bulletRadius = 0;
    float attCD = 0.0f;
    bool isGrind = false;
    int needPower = 0;
    int outPower = 0;
    int score = 0;
    float dashCD = 0.0f;
    float dashTime = 0.0f;
    float dashScale = 0.0f;
    int skin = 0;
    int Lv = 1;
    char resName[kTextFieldSize] = {};

    // Takes the fighting stats of another row; identity (ID, name, skin, Lv, resName) stays.
    void clone(const _TankProperty* from);
};

// "datas/block.json": the kinds of map block.
struct _BlockProperty {
    unsigned ID = 0;
    char name[kTextFieldSize] = {};
    bool isCollide = false;
    bool isDestroy = false;
    bool isGrind = false;
    int size[2] = {0, 0};  // width, then height
    char res[kTextFieldSize] = {};
};

// "datas/skinShop.json": the skins on sale.
struct _SkinProperty {
    unsigned ID = 0;
    char name[kTextFieldSize] = {};
    int skinResID = 0;  // what the save store keeps as the current and owned skins
    int price = 0;
};
