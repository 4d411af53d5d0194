#pragma once

#include <iosfwd>
#include <memory>
#include <string>

struct Replay;

// "korvane --replay FILE": the game starts as it always does, and once the home scene is on
// screen the recorded battle opens and plays in the window, every frame as long as it was
// when recorded. At its end the digest of the state it ended in is printed beside the
// recorded one and the program ends, with exit status 1 when they differ.
class ReplayViewer {
public:
    // Reads the file and checks it against the content in use; false, with the reason written
    // to `errors`, when it cannot be played.
    bool load(const std::string& path, std::ostream& errors);
    // For the run loop, before every frame: the time the frame steps.
    double frameTime(double measured);
    int getExitStatus() const { return _exitStatus; }

private:
    enum class State { WAITING_FOR_HOME, PLAYING, SHOWING_THE_END, DONE };

    void report();

    std::string _path;
    std::shared_ptr<const Replay> _replay;
    State _state = State::WAITING_FOR_HOME;
    double _endSeconds = 0.0;
    double _waitedSeconds = 0.0;
    int _exitStatus = 0;
};
