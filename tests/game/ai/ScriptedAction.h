#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ai/BevNode.h"
#include "ai/BevNodeTerminal.h"

// Test actions that write what happens to them into a shared journal ("A enter", "A execute",
// "A exit -1") and return scripted results from execute, STATUS_FINISH once the script is used
// up; and a precondition that follows a flag the test flips.
namespace bevtest {

using Journal = std::vector<std::string>;

class ScriptedAction : public MBev::BevNodeTerminal {
public:
    ScriptedAction(std::string name, Journal& journal, std::deque<int> results)
        : _name(std::move(name)), _journal(journal), _results(std::move(results)) {}

protected:
    void _DoEnter(const MBev::AnyData&) override { _journal.push_back(_name + " enter"); }

    MBev::BevRunningStatus _DoExecute(const MBev::AnyData&, MBev::AnyData&) override {
        _journal.push_back(_name + " execute");
        if (_results.empty()) {
            return MBev::STATUS_FINISH;
        }
        const int result = _results.front();
        _results.pop_front();
        return static_cast<MBev::BevRunningStatus>(result);
    }

    void _DoExit(const MBev::AnyData&, MBev::BevRunningStatus exitStatus) override {
        _journal.push_back(_name + " exit " + std::to_string(exitStatus));
    }

private:
    std::string _name;
    Journal& _journal;
    std::deque<int> _results;
};

class FlagCondition : public MBev::BevNodePrecondition {
public:
    explicit FlagCondition(const bool& flag) : _flag(flag) {}
    bool ExternalCondition(const MBev::AnyData&) const override { return _flag; }

private:
    const bool& _flag;
};

// What `TreeDriver::step` answers when the root may not run.
constexpr int kRefused = 99;

// Drives a tree the way an owner does and keeps the journal of its actions.
struct TreeDriver {
    TreeDriver() = default;
    TreeDriver(const TreeDriver&) = delete;
    TreeDriver& operator=(const TreeDriver&) = delete;

    ScriptedAction* addAction(MBev::BevNode& parent, const std::string& name,
                              std::deque<int> results = {}, const bool* allowed = nullptr) {
        auto action = std::make_unique<ScriptedAction>(name, journal, std::move(results));
        if (allowed != nullptr) {
            action->SetPrecondition(std::make_unique<FlagCondition>(*allowed));
        }
        return parent.AddChild(std::move(action));
    }

    // One owner step: evaluate, and tick when the tree may run.
    int step(MBev::BevNode& root) {
        if (!root.Evaluate(input)) {
            return kRefused;
        }
        return root.Tick(input, output);
    }

    std::vector<int> steps(MBev::BevNode& root, int count) {
        std::vector<int> results;
        for (int i = 0; i < count; ++i) {
            results.push_back(step(root));
        }
        return results;
    }

    Journal journal;
    int inputValue = 0;
    int outputValue = 0;
    MBev::AnyData input{inputValue};
    MBev::AnyData output{outputValue};
};

}  // namespace bevtest
