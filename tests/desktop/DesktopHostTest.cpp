/*
 * Installs a DesktopHost behind HostCalls and checks what the game gets when it asks for ads,
 * quitting or sharing through NativeUtils. The installed host and the Director are shared by the
 * whole process, so the fixture clears both after a test. Tests that open a window drain the
 * autorelease pool themselves, since no frame loop runs here.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "DesktopHost.h"
#include "app/HostCalls.h"
#include "app/NativeUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"

namespace {

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override { HostCalls::setHost(std::make_unique<DesktopHost>()); }
    void TearDown() override {
        HostCalls::setHost(nullptr);
        // The quitting tests leave an end request on the Director, which would break the check
        // that none is pending.
        engine::Director::getInstance()->reset();
    }
};

TEST_F(DesktopHostTest, OffersNoAdsAndLacksWhatADesktopHasNot) {
    NativeUtils* native = NativeUtils::getInstance();
    // Having no ad to play is an answer, so this call succeeds at the end of the test, whereas the
    // listed methods are not handled at all and report false.
    EXPECT_FALSE(native->CanPlayNativeAd());
    for (const char* method : {"RateHandle", "PlayNativeAd", "GetDevAdSwitch", "RecordEvent"}) {
        EXPECT_FALSE(HostCalls::hostVoidCall(method, NativeUtils::kHostClass)) << method;
    }
    EXPECT_TRUE(HostCalls::hostVoidCall("CanPlayNativeAd", NativeUtils::kHostClass));
}

TEST_F(DesktopHostTest, QuittingWithNoWindowToAskOverEndsTheGame) {
    engine::Director* director = engine::Director::getInstance();
    // These two preconditions make sure that the end request seen below comes from ExitGame.
    ASSERT_EQ(director->getOpenGLView(), nullptr);
    ASSERT_FALSE(director->isEndRequested());
    NativeUtils::getInstance()->ExitGame();
    EXPECT_TRUE(director->isEndRequested());
}

// The suite runs under SDL's offscreen driver: a window there is on no screen, so a dialog
// would wait for an answer that cannot come.
TEST_F(DesktopHostTest, QuittingFromAnOffscreenWindowEndsTheGame) {
    engine::GLView* view = engine::GLView::create("quit", 64, 64);
    ASSERT_NE(view, nullptr) << "no offscreen GL context";
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    NativeUtils::getInstance()->ExitGame();
    EXPECT_TRUE(director->isEndRequested());
    // The Director gives up the view before the pool is drained, so it does not keep a window that
    // is about to go.
    director->setOpenGLView(nullptr);
    engine::AutoreleasePool::getInstance()->drain();
}

// The clipboard belongs to the video subsystem, which a window starts.
TEST_F(DesktopHostTest, SharingPutsALineAboutTheGameOnTheClipboard) {
    engine::GLView* view = engine::GLView::create("share", 64, 64);
    ASSERT_NE(view, nullptr) << "no offscreen GL context";
    // Clearing the clipboard first keeps text from an earlier run from passing for the shared
    // line.
    SDL_SetClipboardText("");
    EXPECT_TRUE(NativeUtils::getInstance()->ShareHandle(1, 0));
    char* copied = SDL_GetClipboardText();
    EXPECT_STREQ(copied, DesktopHost::kShareLine);
    // SDL hands out a copy that the caller has to free.
    SDL_free(copied);
    EXPECT_NE(std::string(DesktopHost::kShareLine).find("Korvane"), std::string::npos);
    engine::AutoreleasePool::getInstance()->drain();
}

}  // namespace
