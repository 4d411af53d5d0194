#pragma once

#include <string>

// What every headless run of the game stands on while it lives: no window, no sound, the
// Director stepping frames of `frameSeconds`, the game's content loaded as the first loading
// scene loads it, and a settings store of the run's own in a throw-away folder, so that the
// player's saves are never read or written. The resource search paths must be set before.
class SimulationSession {
public:
    SimulationSession(double frameSeconds, const char* folderPrefix);
    ~SimulationSession();
    SimulationSession(const SimulationSession&) = delete;
    SimulationSession& operator=(const SimulationSession&) = delete;

    // Whether the game's tables were there to load.
    bool isReady() const { return _ready; }
    // Empties the store and reads it again, as a new player's first run would.
    void freshStore();

private:
    bool _ready = false;
    bool _hadDataDir = false;
    std::string _previousDataDir;
    std::string _storeFolder;
};
