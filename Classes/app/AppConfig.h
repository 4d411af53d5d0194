#pragma once

// Settings of this run of the game that are not part of the player's progress: how many
// battles ended so far, and whether the rate-the-game dialog may still be offered (a stored
// choice, "record_show_poprate").
class AppConfig {
public:
    // Made, and `init` run, on the first call.
    static AppConfig* getInstance();

    // The count starts again at 0; the rate switch is read from the settings store.
    void init();

    int getGameOverCount() const { return _gameOverCount; }
    // Every battle that ends counts, arena and level alike, before its result is shown.
    void addGameOverCount() { ++_gameOverCount; }
    bool isPopRateEnabled() const { return _popRateEnabled; }
    // The player chose to rate: never offer the dialog again, in this run or later ones.
    void offPopRateState();

    // The result screen offers the dialog on every tenth battle while it is still wanted.
    bool shouldOfferRate() const;
    // Counts on to the battle before a tenth, so the next result offers the dialog if it is
    // still wanted.
    void countOnToRateOffer();

private:
    AppConfig() = default;

    int _gameOverCount = 0;
    bool _popRateEnabled = true;
};
