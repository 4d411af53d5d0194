/*
 * Checks on which battles the rate dialog is offered, and that switching the offer off outlasts a
 * restart. The tests work on one shared config object, so init runs before each of them to start
 * the battle count from zero.
 */
#include <gtest/gtest.h>

#include "app/AppConfig.h"
#include "game/FreshSettings.h"

namespace {

class AppConfigTest : public ::testing::Test {
protected:
    void SetUp() override { config->init(); }

    FreshSettings settings;
    AppConfig* config = AppConfig::getInstance();
};

TEST_F(AppConfigTest, TheRateDialogIsDueOnEveryTenthBattle) {
    std::vector<int> due;
    for (int battle = 1; battle <= 31; ++battle) {
        config->addGameOverCount();
        if (config->shouldOfferRate()) {
            due.push_back(battle);
        }
    }
    EXPECT_EQ(due, (std::vector<int>{10, 20, 30}));
}

TEST_F(AppConfigTest, CountingOnMakesTheNextBattleOfferTheRateDialogFromAnyCount) {
    for (int played : {0, 3, 9, 10, 19}) {
        config->init();
        for (int battle = 0; battle < played; ++battle) {
            config->addGameOverCount();
        }
        config->countOnToRateOffer();
        // With 10 battles played the dialog is already due, so the call has to move the count on
        // past that offer, to one battle short of the next.
        EXPECT_FALSE(config->shouldOfferRate()) << "after " << played << " battles";
        config->addGameOverCount();
        EXPECT_TRUE(config->shouldOfferRate()) << "after " << played << " battles";
    }
}

TEST_F(AppConfigTest, RatingSwitchesTheOfferOffAlsoAfterARestart) {
    EXPECT_TRUE(config->isPopRateEnabled());
    for (int battle = 0; battle < 10; ++battle) {
        config->addGameOverCount();
    }
    config->offPopRateState();
    // Ten battles have made the dialog due, so only the switch can hold it back here.
    EXPECT_FALSE(config->shouldOfferRate());

    settings.reopen();
    config->init();
    EXPECT_EQ(config->getGameOverCount(), 0);
    EXPECT_FALSE(config->isPopRateEnabled());
    EXPECT_TRUE(settings.store()->hasKey("record_show_poprate"));
}

}  // namespace
