#pragma once

// Medals of a cleared stage.
enum EStageMedal {
    MEDAL_NONE = 0,
    MEDAL_BRONZE = 1,
    MEDAL_SILVER = 2,
    MEDAL_GOLD = 3,
};

// How a stage was played, as the rating sees it.
struct StagePlay {
    int stage = 1;
    int enemyScoreTotal = 0;  // what all the stage's enemies are worth
    int killScore = 0;        // what the player's kills were worth
    int shotsFired = 0;
    int hits = 0;
    int life = 0;  // the player's tank at the end; 0 when it is gone
    int baseLife = 0;
};

// The stage score out of four ratings, and the medal it earns. A perfect stage (every enemy
// killed, every shot a hit, no life lost) scores exactly the total.
struct StageRating {
    int accuracyScore = 0;  // out of 300
    int healthScore = 0;    // out of 1000
    int stageScore = 0;     // the stage number times 100
    int total = 0;          // the best score possible
    int score = 0;
    // Whole per cent of the total; at least 80 is gold, below 60 bronze, silver between.
    int percent = 0;
    EStageMedal medal = MEDAL_NONE;

    static StageRating rate(const StagePlay& play);
};
