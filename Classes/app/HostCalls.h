#pragma once

#include <memory>
#include <string>

#include "app/Host.h"

// Calls into the host by method name; the method is looked up at every call. Until a host is
// registered (the desktop program registers its own at start-up) every method is missing.
// Main thread only.
class HostCalls {
public:
    // Replaces the host; null leaves none.
    static void setHost(std::unique_ptr<Host> host);
    static Host* getHost();

    // False, having done nothing, when the host lacks the method.
    static bool hostVoidCall(const std::string& method, const std::string& classPath,
                             const HostArguments& arguments = {});
    // The method's answer; 0 when the host lacks it.
    static int hostIntCall(const std::string& method, const std::string& classPath,
                           const HostArguments& arguments = {});

private:
    static std::unique_ptr<Host>& host();
};
