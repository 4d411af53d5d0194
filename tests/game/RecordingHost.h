#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Host.h"
#include "app/HostCalls.h"

struct HostCall {
    std::string classPath;
    std::string method;
    HostArguments arguments;
};

// Lists every call; answers the methods it was given, and lacks every other one.
class RecordingHost : public Host {
public:
    explicit RecordingHost(std::map<std::string, int> answers) : _answers(std::move(answers)) {}

    std::optional<int> call(const std::string& classPath, const std::string& method,
                            const HostArguments& arguments) override {
        calls.push_back({classPath, method, arguments});
        auto found = _answers.find(method);
        return found == _answers.end() ? std::nullopt : std::optional<int>(found->second);
    }

    // The names of the methods called, in order.
    std::vector<std::string> methods() const {
        std::vector<std::string> names;
        for (const HostCall& call : calls) {
            names.push_back(call.method);
        }
        return names;
    }

    std::vector<HostCall> calls;

private:
    std::map<std::string, int> _answers;
};

// Makes a recording host the game's host; the bridge owns it until the next one replaces it.
inline RecordingHost& installRecordingHost(std::map<std::string, int> answers = {}) {
    auto made = std::make_unique<RecordingHost>(std::move(answers));
    RecordingHost& host = *made;
    HostCalls::setHost(std::move(made));
    return host;
}
