/*
 * Holds the process's single backend in a function-local static, built on first access, and
 * supplies the default frame loop, which blocks until `frame` returns false.
 */
#include "engine/platform/PlatformBackend.h"

#include <utility>

#include "engine/platform/HeadlessBackend.h"

namespace engine {

std::unique_ptr<PlatformBackend>& PlatformBackend::instance() {
    static std::unique_ptr<PlatformBackend> backend;
    return backend;
}

PlatformBackend* PlatformBackend::getInstance() {
    std::unique_ptr<PlatformBackend>& backend = instance();
    if (backend == nullptr) {
        backend = std::make_unique<HeadlessBackend>();
    }
    return backend.get();
}

void PlatformBackend::runFrames(std::function<bool()> frame) {
    while (frame()) {
    }
}

void PlatformBackend::setInstance(std::unique_ptr<PlatformBackend> backend) {
    // Destroys the previous backend, so pointers taken from getInstance earlier must not be used
    // afterwards.
    instance() = std::move(backend);
}

}  // namespace engine
