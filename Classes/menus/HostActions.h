#pragma once

// The host's rating and sharing, with a word to the player where the host shows nothing of its
// own: a desktop has no store to rate in, and shares by putting a line on the clipboard.
class HostActions {
public:
    static constexpr const char* kNoStoreTip =
        "Thank you! There is no store to rate Korvane in here.";
    static constexpr const char* kCopiedTip =
        "A line about Korvane is on your clipboard: paste it to share it.";

    // Where a tip stands (a share of the visible height): below the home scene's buttons, or
    // above the result's panel.
    static constexpr float kBelowTheMenu = 0.2f;
    static constexpr float kAboveTheResult = 0.9f;

    static void rate(float tipHeight);
    static void share(float tipHeight);
};
