/*
 * Keeps the battle count and the stored rate switch behind one shared instance; the two together
 * decide when the rate dialog is offered.
 */
#include "app/AppConfig.h"

#include "engine/platform/ResettableInstance.h"
#include "engine/platform/UserDefault.h"

namespace {

constexpr const char* kPopRateKey = "record_show_poprate";
constexpr int kBattlesBetweenRateOffers = 10;

}  // namespace

AppConfig* AppConfig::getInstance() {
    static engine::ResettableInstance<AppConfig> instance([] {
        auto* config = new AppConfig();
        config->init();
        return config;
    });
    return instance.get();
}

void AppConfig::init() {
    _gameOverCount = 0;
    // With nothing stored yet, the default of true leaves the offer on.
    _popRateEnabled = engine::UserDefault::getInstance()->getBoolForKey(kPopRateKey, true);
}

void AppConfig::offPopRateState() {
    _popRateEnabled = false;
    engine::UserDefault::getInstance()->setBoolForKey(kPopRateKey, false);
}

bool AppConfig::shouldOfferRate() const {
    return _popRateEnabled && _gameOverCount % kBattlesBetweenRateOffers == 0;
}

void AppConfig::countOnToRateOffer() {
    // Lands on the next count ending in 9 and never moves back: 13 becomes 13 + 9 - 3 = 19, while
    // 19 stays 19.
    _gameOverCount += kBattlesBetweenRateOffers - 1 - _gameOverCount % kBattlesBetweenRateOffers;
}
