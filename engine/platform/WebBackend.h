#pragma once

#include <functional>

#include "engine/platform/ViewBackend.h"

namespace engine {

// The browser's platform: the page's canvas as the GLView, the page's events, the browser's
// clock, and frames called by the browser before each repaint, so that the page stays
// responsive and a hidden tab costs nothing. Nothing here ever sleeps: the browser paces.
class WebBackend : public ViewBackend {
public:
    WebBackend();
    ~WebBackend() override;

    const char* getName() const override { return "web"; }
    bool openView(const std::string& name) override;
    void pollEvents() override;
    // A page is never asked to quit; the tab just closes.
    bool isQuitRequested() const override { return false; }
    double getTime() const override;
    void sleep(double) override {}
    void present() override {}
    void runFrames(std::function<bool()> frame) override;

private:
    static void nextFrame(void* backend);

    std::function<bool()> _frame;
};

}  // namespace engine
