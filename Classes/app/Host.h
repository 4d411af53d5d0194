#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

using HostArgument = std::variant<int, std::string>;
using HostArguments = std::vector<HostArgument>;

// The application around the game (on Android, its activity), which owns ads, sharing, rating
// and the quit dialog. The game reaches it only by method name, through HostCalls.
class Host {
public:
    virtual ~Host() = default;
    // Runs a static method of the host class `classPath`; nothing when the host has no such
    // method. What a method without a result answers is not used.
    virtual std::optional<int> call(const std::string& classPath, const std::string& method,
                                    const HostArguments& arguments) = 0;
};
