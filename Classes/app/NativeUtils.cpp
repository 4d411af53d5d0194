/*
 * Translates the game's requests into host calls, all addressed to one host class. Plain requests
 * drop the result, while questions read an integer in which 0 also stands for a missing method, so
 * without a host the game sees features as unavailable. Video results travel the other way,
 * through a C callback that turns them into notifications.
 */
#include "app/NativeUtils.h"

#include "app/HostCalls.h"
#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/ResettableInstance.h"
#include "engine/scene/Director.h"

namespace {

// An event without a name here gives null, and the caller then records nothing; a new event type
// needs its case added.
const char* eventKey(eEventKeyType event) {
    switch (event) {
        case EVENT_FAIL_LEVEL:
            return "faillevel";
        case EVENT_BUY_ROLE:
            return "buyrole";
        case EVENT_VIDEO_REVIVE:
            return "videovive";
        case EVENT_GOLD_REVIVE:
            return "goldvive";
        case EVENT_PASS_LEVEL:
            return "passlevel";
    }
    return nullptr;
}

}  // namespace

NativeUtils* NativeUtils::getInstance() {
    static engine::ResettableInstance<NativeUtils> instance([] { return new NativeUtils(); });
    return instance.get();
}

void NativeUtils::call(const char* method) {
    HostCalls::hostVoidCall(method, kHostClass);
}

int NativeUtils::answer(const char* method) {
    return HostCalls::hostIntCall(method, kHostClass);
}

bool NativeUtils::RateHandle() {
    // True means only that the host has the method, not that the player rated the game.
    return HostCalls::hostVoidCall("RateHandle", kHostClass);
}

bool NativeUtils::ShareHandle(int kind, int target) {
    return HostCalls::hostIntCall("ShareHandle", kHostClass, {kind, target}) != 0;
}

void NativeUtils::ExitGame() {
    call("OpenQuitAlert");
}

bool NativeUtils::CanPlayNativeAd() {
    return answer("CanPlayNativeAd") != 0;
}

void NativeUtils::PlayNativeAd(int width, int height, int centerX, int centerY) {
    double scale = engine::Director::getInstance()->getContentScaleFactor();
    double w = width / scale;
    double h = height / scale;
    double x = centerX - w / 2;
    double y = centerY - h / 2;
    // Fractions are kept until this point and then cut toward zero: at scale 1, a width of 301
    // centred on 200 starts at 49.5 and is sent as 49.
    HostArguments arguments = {static_cast<int>(w), static_cast<int>(h), static_cast<int>(x),
                               static_cast<int>(y)};
    if (!HostCalls::hostVoidCall("PlayNativeAd", kHostClass, arguments)) {
        engine::log("playNativeAd not fond");
    }
}

void NativeUtils::HideNativeAd() {
    call("HideNativeAd");
}

bool NativeUtils::ShowFullScreenAD(int place) {
    // The request goes out without its outcome being checked, so the result below says nothing
    // about whether an ad appeared.
    ShowFullScreenADDirectly(place);
    return false;
}

void NativeUtils::PlayVideoAds() {
    call("PlayVideoAds");
}

void NativeUtils::HideFullAd() {
    call("HideFullAd");
}

void NativeUtils::DecAdClick() {
    call("DecAdClick");
}

void NativeUtils::ShowFullPost() {
    call("ShowFullPost");
}

void NativeUtils::SetResumeAdOffNextTime() {
    call("SetResumeAdOffNextTime");
}

int NativeUtils::CanPlayVedio() {
    // The host looks methods up by this exact string, so its spelling must match the host's and
    // cannot be changed on this side alone.
    return answer("CanPlayVedio");
}

int NativeUtils::GetNativeWithBanner() {
    return answer("GetNativeWithBanner");
}

int NativeUtils::GetNativeWithNgs() {
    return answer("GetNativeWithNgs");
}

int NativeUtils::GetDevAdSwitch() {
    return answer("GetDevAdSwitch");
}

void NativeUtils::ShowFullScreenADDirectly(int place) {
    HostCalls::hostVoidCall("ShowFullScreenADDirectly", kHostClass, {place});
}

void NativeUtils::CountlyStatics(eEventKeyType event, int value) {
    if (const char* key = eventKey(event)) {
        HostCalls::hostVoidCall("RecordEvent", kHostClass, {std::string(key), value});
    }
}

// Any non-zero `success` counts as a watched video, and the first two parameters are ignored.
// Observers match the notification names literally, so the spellings must change on both sides or
// not at all.
extern "C" void NativeVedioCallBack(void* /*environment*/, void* /*caller*/, int success) {
    // Posting from the host's thread only queues the name; observers run on the game's thread.
    if (success != 0) {
        engine::log("看视频成功");
        engine::NotificationCenter::getInstance()->postNotification("msg_vedio_succeed");
    } else {
        engine::log("看视频失败");
        engine::NotificationCenter::getInstance()->postNotification("msg_vedio_faild");
    }
}
