#pragma once

#include "engine/platform/PlatformBackend.h"

namespace engine {

class GLView;

// What the backends that draw into a GLView share: the Director's view, when it is one of
// ours, hears the lifecycle listener and saves the screenshots.
class ViewBackend : public PlatformBackend {
public:
    ViewBackend() = default;
    ~ViewBackend() override;
    ViewBackend(const ViewBackend&) = delete;
    ViewBackend& operator=(const ViewBackend&) = delete;

    bool saveScreenshot(const std::string& path) override;
    void setLifecycleListener(LifecycleListener listener) override;

protected:
    // The Director's view when it is one of ours, hearing our lifecycle listener.
    GLView* view();

private:
    LifecycleListener _lifecycle;
    // The view the listener was last handed to.
    GLView* _listened = nullptr;
};

}  // namespace engine
