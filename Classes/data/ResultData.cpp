/*
 * Resets by overwriting with defaults, so newly added fields clear too.
 */
#include "data/ResultData.h"

void ResultData::initRank() {
    ResultData cleared;
    cleared.gameMode = gameMode;
    cleared.gameOverFlag = gameOverFlag;
    *this = cleared;
}
