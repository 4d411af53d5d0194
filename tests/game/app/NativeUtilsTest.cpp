/*
 * Checks the bridge between the game and its host platform in both directions. Towards the host, a
 * recording host is installed, a NativeUtils method runs, and the recorded class path, method name
 * and arguments are compared; the map given at installation holds the methods the host knows and
 * their answers. From the host, the last test calls the video callback and watches the
 * notification center. The installed host and the director's content scale are global, so teardown
 * puts both back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/HostCalls.h"
#include "app/NativeUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "game/RecordingHost.h"

namespace {

class NativeUtilsTest : public ::testing::Test {
protected:
    // Every call gives a host with an empty record, so take the returned reference anew after each
    // installation.
    RecordingHost& install(std::map<std::string, int> answers) {
        return installRecordingHost(std::move(answers));
    }
    // The scale matters as much as the host: a scale of 1.5 left behind by the native ad cases
    // would change the sizes computed in later tests.
    void TearDown() override {
        HostCalls::setHost(nullptr);
        engine::Director::getInstance()->setContentScaleFactor(1.0f);
    }

    NativeUtils* native = NativeUtils::getInstance();
};

// One row: the method name the host should see, the game-side call that leads to it, and the
// arguments expected in order.
struct OperationCase {
    const char* method;
    std::function<void(NativeUtils*)> run;
    HostArguments arguments;
};

TEST_F(NativeUtilsTest, EachOperationCallsItsHostMethod) {
    // The host's names are not always the C++ ones: ExitGame arrives as OpenQuitAlert, and both
    // full screen calls arrive as ShowFullScreenADDirectly. Events travel as text plus number, so
    // EVENT_PASS_LEVEL with 40 arrives as "passlevel", 40.
    const OperationCase cases[] = {
        {"RateHandle", [](NativeUtils* n) { n->RateHandle(); }, {}},
        {"ShareHandle", [](NativeUtils* n) { n->ShareHandle(1, 0); }, {1, 0}},
        {"OpenQuitAlert", [](NativeUtils* n) { n->ExitGame(); }, {}},
        {"HideNativeAd", [](NativeUtils* n) { n->HideNativeAd(); }, {}},
        {"ShowFullScreenADDirectly",
         [](NativeUtils* n) { EXPECT_FALSE(n->ShowFullScreenAD(7)); },
         {7}},
        {"ShowFullScreenADDirectly", [](NativeUtils* n) { n->ShowFullScreenADDirectly(-2); }, {-2}},
        {"PlayVideoAds", [](NativeUtils* n) { n->PlayVideoAds(); }, {}},
        {"HideFullAd", [](NativeUtils* n) { n->HideFullAd(); }, {}},
        {"DecAdClick", [](NativeUtils* n) { n->DecAdClick(); }, {}},
        {"ShowFullPost", [](NativeUtils* n) { n->ShowFullPost(); }, {}},
        {"SetResumeAdOffNextTime", [](NativeUtils* n) { n->SetResumeAdOffNextTime(); }, {}},
        {"RecordEvent",
         [](NativeUtils* n) { n->CountlyStatics(EVENT_FAIL_LEVEL, 3); },
         {std::string("faillevel"), 3}},
        {"RecordEvent",
         [](NativeUtils* n) { n->CountlyStatics(EVENT_BUY_ROLE, 0); },
         {std::string("buyrole"), 0}},
        {"RecordEvent",
         [](NativeUtils* n) { n->CountlyStatics(EVENT_VIDEO_REVIVE, 1); },
         {std::string("videovive"), 1}},
        {"RecordEvent",
         [](NativeUtils* n) { n->CountlyStatics(EVENT_GOLD_REVIVE, 2); },
         {std::string("goldvive"), 2}},
        {"RecordEvent",
         [](NativeUtils* n) { n->CountlyStatics(EVENT_PASS_LEVEL, 40); },
         {std::string("passlevel"), 40}},
    };
    for (const OperationCase& c : cases) {
        RecordingHost& host = install({{c.method, 0}});
        c.run(native);
        // Stops here on a missing call, since the next lines index calls[0].
        ASSERT_EQ(host.calls.size(), 1u) << c.method;
        EXPECT_EQ(host.calls[0].classPath, NativeUtils::kHostClass);
        EXPECT_EQ(host.calls[0].method, c.method);
        EXPECT_EQ(host.calls[0].arguments, c.arguments) << c.method;
    }
}

TEST_F(NativeUtilsTest, BannerStoreAndLeaderboardCallsReachNoHost) {
    // A host without answers still records what it is asked, so an empty record means that no call
    // was attempted at all.
    RecordingHost& host = install({});
    native->ShowBanner();
    native->HideBanner();
    native->SetBannerPositionTop(true);
    native->AppUpdate();
    native->SetVersion("0.1");
    native->ShowRank();
    native->ReportScore(1200);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(NativeUtilsTest, IntAnswersComeFromTheHostAndAreZeroWhenMissing) {
    // CanPlayNativeAd reduces its answer to a bool, so 2 reads as true, while GetDevAdSwitch hands
    // the 7 through unchanged. The two methods left out of the map come back as 0.
    install({{"CanPlayNativeAd", 2}, {"GetDevAdSwitch", 7}, {"CanPlayVedio", 1}});
    EXPECT_TRUE(native->CanPlayNativeAd());
    EXPECT_EQ(native->GetDevAdSwitch(), 7);
    EXPECT_EQ(native->CanPlayVedio(), 1);
    EXPECT_EQ(native->GetNativeWithBanner(), 0);
    EXPECT_EQ(native->GetNativeWithNgs(), 0);

    install({{"CanPlayNativeAd", 0}});
    EXPECT_FALSE(native->CanPlayNativeAd());

    HostCalls::setHost(nullptr);
    EXPECT_FALSE(native->CanPlayNativeAd());
    EXPECT_EQ(native->GetDevAdSwitch(), 0);
    native->ExitGame();  // nothing to call: does nothing
}

TEST_F(NativeUtilsTest, PlayNativeAdPassesContentSizeAndTopLeftTruncatedTowardZero) {
    // Only the size is divided by the content scale; the centre is used as given, and half the
    // scaled size is taken off it. At 1.5, 100 becomes 66.67 and passes as 66, and 0 - 33.33
    // passes as -33, where rounding down would give -34.
    const struct {
        float scale;
        int width, height, centerX, centerY;
        HostArguments passed;
    } cases[] = {
        {1.0f, 600, 300, 960, 720, {600, 300, 660, 570}},
        // 300.5 × 150.5 at (100, 50): the corner (-50.25, -25.25) truncates to (-50, -25).
        {2.0f, 601, 301, 100, 50, {300, 150, -50, -25}},
        {1.5f, 100, 100, 0, 0, {66, 66, -33, -33}},
    };
    for (const auto& c : cases) {
        engine::Director::getInstance()->setContentScaleFactor(c.scale);
        RecordingHost& host = install({{"PlayNativeAd", 0}});
        engine::LogCapture log;
        native->PlayNativeAd(c.width, c.height, c.centerX, c.centerY);
        ASSERT_EQ(host.calls.size(), 1u);
        EXPECT_EQ(host.calls[0].arguments, c.passed) << "scale " << c.scale;
        EXPECT_FALSE(log.contains("playNativeAd not fond"));
    }
}

TEST_F(NativeUtilsTest, PlayNativeAdLogsWhenTheHostLacksIt) {
    RecordingHost& host = install({});
    engine::LogCapture log;
    native->PlayNativeAd(600, 300, 960, 720);
    // The attempt is recorded although the host has no such method; the log line is the result of
    // that failed call.
    EXPECT_EQ(host.calls.size(), 1u);
    EXPECT_TRUE(log.contains("playNativeAd not fond"));
}

// Serves as the key under which both observers are registered and later removed together.
class Listener : public engine::Ref {};

TEST(NativeVedioCallBackTest, PostsTheResultOnTheGamesThread) {
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    Listener listener;
    std::vector<std::string> heard;
    for (const char* name : {"msg_vedio_succeed", "msg_vedio_faild"}) {
        center->addObserver(
            &listener, [&heard, name](engine::Ref*) { heard.push_back(name); }, name);
    }

    {
        engine::LogCapture log;
        // On the game's own thread the notification is delivered during the call, so both names
        // are heard without deliverQueued.
        NativeVedioCallBack(nullptr, nullptr, 1);
        NativeVedioCallBack(nullptr, nullptr, 0);
        EXPECT_TRUE(log.contains("看视频成功"));
        EXPECT_TRUE(log.contains("看视频失败"));
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"msg_vedio_succeed", "msg_vedio_faild"}));

    heard.clear();
    // From another thread the result is only queued. Joining first ensures the callback has
    // finished, so the empty list shows waiting and not a race. The 5 is treated as success just
    // like 1.
    std::thread host([] { NativeVedioCallBack(nullptr, nullptr, 5); });
    host.join();
    EXPECT_TRUE(heard.empty());
    center->deliverQueued();
    EXPECT_EQ(heard, (std::vector<std::string>{"msg_vedio_succeed"}));
    // The center outlives this test, while the observers refer to the local vector.
    center->removeAllObservers(&listener);
}

}  // namespace
