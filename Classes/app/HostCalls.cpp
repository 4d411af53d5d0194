/*
 * Holds the one registered host and forwards calls by name to it, turning a missing host or method
 * into false or 0.
 */
#include "app/HostCalls.h"

#include <utility>

#include "engine/platform/EngineReset.h"

namespace {

// The game starts with no host; the desktop program registers one.
const engine::ResetStep kForgetTheHost([] { HostCalls::setHost(nullptr); });

}  // namespace

// A local static is built on first use, so the host can be set from any static initialiser.
std::unique_ptr<Host>& HostCalls::host() {
    static std::unique_ptr<Host> current;
    return current;
}

void HostCalls::setHost(std::unique_ptr<Host> replacement) {
    host() = std::move(replacement);
}

Host* HostCalls::getHost() {
    return host().get();
}

bool HostCalls::hostVoidCall(const std::string& method, const std::string& classPath,
                             const HostArguments& arguments) {
    return host() && host()->call(classPath, method, arguments).has_value();
}

int HostCalls::hostIntCall(const std::string& method, const std::string& classPath,
                           const HostArguments& arguments) {
    // A 0 may also be the method's real answer; callers cannot tell the two apart.
    return host() ? host()->call(classPath, method, arguments).value_or(0) : 0;
}
