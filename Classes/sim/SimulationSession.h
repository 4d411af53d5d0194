#pragma once

// What every headless run of the game stands on while it lives: no window, no sound, the
// Director stepping frames of `frameSeconds`, the game's content loaded as the first loading
// scene loads it, and a settings store in memory only, so that the player's saves are never
// read or written. The resource search paths must be set before.
class SimulationSession {
public:
    explicit SimulationSession(double frameSeconds);
    ~SimulationSession();
    SimulationSession(const SimulationSession&) = delete;
    SimulationSession& operator=(const SimulationSession&) = delete;

    // Sessions keep the game's debug lines to themselves unless asked; errors always print.
    static void setDebugLinesShown(bool shown);

    // Whether the game's tables were there to load.
    bool isReady() const { return _ready; }
    // An empty store, read again, as a new player's first run would have it.
    void freshStore();

private:
    bool _ready = false;
};
