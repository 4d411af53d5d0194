#pragma once

// The outcome of one battle, or (in the save store's totals) the sums over many arena battles;
// then only the ranks, kills, deaths and kda are used.
struct ResultData {
    int killsRank = 0;
    int deathsRank = 0;
    int rank = 0;
    float kda = 0.0f;
    int kills = 0;
    int deaths = 0;
    int countdownSec = 0;
    int gameMode = 0;
    bool gameOverFlag = false;
    int coins = 0;
    bool levelPassed = false;
    int healthScore = 0;
    int killScore = 0;
    int enemyScoreTotal = 0;
    int accuracyScore = 0;
    int levelScore = 0;
    int medal = 0;  // 1 bronze, 2 silver, 3 gold

    // Clears the record for a new battle; the mode and the game-over flag stay.
    void initRank();
};
