#pragma once

#include <string>

// Analytics events the host records.
enum eEventKeyType {
    EVENT_FAIL_LEVEL = 0,
    EVENT_BUY_ROLE = 1,
    EVENT_VIDEO_REVIVE = 2,
    EVENT_GOLD_REVIVE = 3,
    EVENT_PASS_LEVEL = 4,
};

// What the game asks of the host application: ads, sharing, rating, quitting and analytics.
// Every operation is a call by method name (HostCalls); a host without the method ignores it.
class NativeUtils {
public:
    // The host class whose static methods answer.
    static constexpr const char* kHostClass = "korvane/app/HostActivity";

    static NativeUtils* getInstance();

    // False when the host has no store to rate the game in.
    bool RateHandle();
    // True when the host, having no way to share of its own, put a line about the game on the
    // clipboard for the player to paste; a host that shares answers nothing.
    bool ShareHandle(int kind, int target);
    // Asks the host to confirm quitting.
    void ExitGame();

    bool CanPlayNativeAd();
    // Size and centre in pixels; the host gets the size in content units and the top-left
    // corner.
    void PlayNativeAd(int width, int height, int centerX, int centerY);
    void HideNativeAd();
    // Always false: the game never waits for the ad.
    bool ShowFullScreenAD(int place);
    // The game shows no banner; the calls mark where one would come and go.
    void ShowBanner() {}
    void HideBanner() {}
    void SetBannerPositionTop(bool /*top*/) {}
    // Store updates, version reports and leaderboards belong to hosts the game does not run
    // in; the calls stay so that callers written for them need no changes.
    void AppUpdate() {}
    void SetVersion(const std::string& /*version*/) {}
    void ShowRank() {}
    void ReportScore(int /*score*/) {}

    void PlayVideoAds();
    void HideFullAd();
    void DecAdClick();
    void ShowFullPost();
    void SetResumeAdOffNextTime();
    int CanPlayVedio();
    int GetNativeWithBanner();
    int GetNativeWithNgs();
    int GetDevAdSwitch();
    void ShowFullScreenADDirectly(int place);
    void CountlyStatics(eEventKeyType event, int value);

private:
    NativeUtils() = default;
    void call(const char* method);
    int answer(const char* method);
};

// The host reports a rewarded video here, from a thread of its own: the result goes out as
// the notification "msg_vedio_succeed" or "msg_vedio_faild", delivered on the game's thread.
extern "C" void NativeVedioCallBack(void* environment, void* caller, int success);
