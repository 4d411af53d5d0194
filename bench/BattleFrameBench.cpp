// The game as a player meets it, drawn on the software GL under SDL's offscreen driver in a
// 1920 x 1440 window: the cold start to the first drawn home frame, then the timed arena
// entered from home through the loading scene, its computer tanks fighting under their own
// controller and the player's seat driven by the same controller through the player's command
// entry. Seeded, every frame stepping exactly 1/60 s on a clock that moves with the frames.
// Prints one line per figure with its goal: draw calls per battle frame, frame time (wall clock
// and processor time, since the machine may be busy), cold start, resident memory in battle,
// and the allocations of the main thread in each battle frame, drawn and then headless (the
// same battle in a process of its own, never drawn), with the call stacks that made the most.
//
// A frame is timed until the GL has finished drawing it: the software GL rasterises on threads
// of its own, after the frame's draw calls return.
//
// "--screenshot FILE" also saves the first measured battle frame, to compare pictures across
// changes: the same build draws the same frame every run.

#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MainThreadAllocations.h"
#include "arena/BattleLayer.h"
#include "arena/BattleScene.h"
#include "arena/UserManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/SdlBackend.h"
#include "engine/platform/SilentAudioEngine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "flow/GameApplication.h"
#include "flow/GameTransitionScene.h"
#include "menus/HomeScene.h"
#include "sim/SimPilot.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1440;
constexpr float kFrame = 1.0f / 60.0f;
constexpr uint32_t kSeed = 20240611;
// Into the battle before measuring: the tanks have met and the first kills are booked.
constexpr int kWarmUpFrames = 600;
constexpr int kMeasuredFrames = 6000;
constexpr int kColdStarts = 3;
// Frames a scene change may take at most before the run gives up.
constexpr int kMaxSwitchFrames = 600;

constexpr double kDrawCallGoal = 12;
constexpr double kFrameGoalMs = 8.0;
// The main thread's share of the worst frame: what a player feels as a hitch.
constexpr double kMainThreadGoalMs = 4.0;
constexpr double kColdStartGoalMs = 300.0;
constexpr double kMemoryGoalMb = 150.0;

constexpr double kAllocationFreeGoalPercent = 99.0;
constexpr double kAllocationGoal = 10;
constexpr size_t kSitesShown = 12;

constexpr const char* kColdStartChild = "--cold-start-child";
constexpr const char* kHeadlessChild = "--headless-child";

double secondsOn(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}
double wallSeconds() {
    return secondsOn(CLOCK_MONOTONIC);
}

// Kilobytes of a "VmRSS"-like line of /proc/self/status.
double statusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::atof(line.c_str() + field.size() + 1) / 1024.0;
        }
    }
    return 0.0;
}

// Seconds on the wall clock, the main thread's and the process's processor clocks.
struct Times {
    double wall = 0;
    double thread = 0;
    double process = 0;

    static Times now() {
        return Times{wallSeconds(), secondsOn(CLOCK_THREAD_CPUTIME_ID),
                     secondsOn(CLOCK_PROCESS_CPUTIME_ID)};
    }
    Times operator-(const Times& o) const {
        return Times{wall - o.wall, thread - o.thread, process - o.process};
    }
};

// The one-minute load average of /proc/loadavg: the other programs the wall clock shares the
// machine with.
std::string loadAverage() {
    std::ifstream loadavg("/proc/loadavg");
    std::string minute;
    loadavg >> minute;
    return minute.empty() ? std::string("unknown") : minute;
}

// The window, the game's start-up and its frames, with the wall clock of the game's countdown
// moving 1/60 s a frame.
class GameRun {
public:
    // Headless (`drawn` false) there is no window and no GL: the same frames, never drawn.
    explicit GameRun(bool drawn = true) {
        engine::Clock::setSource([this] { return _millis; });
        engine::Random::seed(kSeed);
        std::unique_ptr<engine::PlatformBackend> backend;
        if (drawn) {
            backend = std::make_unique<engine::SdlBackend>(
                engine::SdlWindowOptions{kWidth, kHeight, false, true});
        } else {
            backend = std::make_unique<engine::HeadlessBackend>(engine::Size(kWidth, kHeight));
        }
        _backend = backend.get();
        engine::PlatformBackend::setInstance(std::move(backend));
        engine::GLView::setGLContextAttrs(GameApplication::contextAttrs());
    }
    ~GameRun() {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setOpenGLView(nullptr);
        engine::PlatformBackend::setInstance(nullptr);
        engine::AudioEngine::end();
        engine::Clock::setSource(nullptr);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    bool openWindow() { return _backend->openView("Korvane"); }
    bool start() { return _application.applicationDidFinishLaunching(); }

    // One frame as the run loop steps it, finished by the GL; `screenshot` (may be empty)
    // saves it before it is shown.
    void frame(const std::string& screenshot = std::string()) {
        _millis += static_cast<int64_t>(1000.0f * kFrame);
        _backend->pollEvents();
        engine::Director::getInstance()->mainLoop(kFrame);
        _screenshotTimes = Times();
        if (!screenshot.empty()) {
            // The picture's file is the benchmark's, not the frame's.
            MainThreadAllocations::Paused paused;
            const Times before = Times::now();
            if (!_backend->saveScreenshot(screenshot)) {
                std::fprintf(stderr, "cannot save %s\n", screenshot.c_str());
            }
            _screenshotTimes = Times::now() - before;
        }
        _backend->present();
        if (engine::Renderer* drawing = renderer()) {
            drawing->finish();
        }
    }

    // Steps frames until the running scene is a `SceneType`; false when none comes.
    template <typename SceneType>
    SceneType* runUntil() {
        for (int i = 0; i < kMaxSwitchFrames; ++i) {
            frame();
            if (auto* scene = dynamic_cast<SceneType*>(runningScene())) {
                return scene;
            }
        }
        return nullptr;
    }

    // What saving the last frame's screenshot took, to be left out of its time.
    const Times& getScreenshotTimes() const { return _screenshotTimes; }

    static engine::Scene* runningScene() {
        return engine::Director::getInstance()->getRunningScene();
    }
    static engine::Renderer* renderer() { return engine::Director::getInstance()->getRenderer(); }

private:
    engine::PlatformBackend* _backend = nullptr;
    GameApplication _application;
    int64_t _millis = 1700000000000;
    Times _screenshotTimes;
};

// --- Cold start: a fresh process, as a player's launch is ------------------------------------

struct ColdStart {
    double total = 0;    // from the launch to the first drawn home frame, the hold left out
    double window = 0;   // launch to the window with its GL context
    double startUp = 0;  // the game's start-up: sounds, the tables, sheets and animations
    double loading = 0;  // the loading scene's first frame
    double hold = 0;     // the loading scene's designed two seconds, frames drawn unpaced
    double home = 0;     // the frame that builds the home scene and draws it
};

// In the child: times from `launched` (the parent's monotonic clock as it started us).
int coldStartChild(double launched) {
    GameRun run;
    ColdStart times;
    double mark = launched;
    auto lap = [&mark] {
        const double now = wallSeconds();
        const double lapped = now - mark;
        mark = now;
        return lapped * 1000.0;
    };
    if (!run.openWindow()) {
        std::fprintf(stderr, "no offscreen GL context\n");
        return 1;
    }
    times.window = lap();
    if (!run.start()) {
        return 1;
    }
    times.startUp = lap();
    run.frame();
    times.loading = lap();
    double holdStart = mark;
    for (int i = 0;
         i < kMaxSwitchFrames && dynamic_cast<HomeScene*>(GameRun::runningScene()) == nullptr;
         ++i) {
        holdStart = wallSeconds();
        run.frame();
    }
    if (dynamic_cast<HomeScene*>(GameRun::runningScene()) == nullptr) {
        std::fprintf(stderr, "the home scene never came\n");
        return 1;
    }
    const double end = wallSeconds();
    times.hold = (holdStart - mark) * 1000.0;
    times.home = (end - holdStart) * 1000.0;
    times.total = (end - launched) * 1000.0 - times.hold;
    std::printf("%f %f %f %f %f %f\n", times.total, times.window, times.startUp, times.loading,
                times.hold, times.home);
    return 0;
}

// In the parent: launches this program as the child and reads its figures.
bool launchColdStart(const char* self, ColdStart& times) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return false;
    }
    const std::string launched = std::to_string(wallSeconds());
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl(self, self, kColdStartChild, launched.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::sscanf(output.c_str(), "%lf %lf %lf %lf %lf %lf", &times.total, &times.window,
                       &times.startUp, &times.loading, &times.hold, &times.home) == 6;
}

bool measureColdStart(const char* self) {
    std::vector<ColdStart> runs;
    for (int i = 0; i < kColdStarts; ++i) {
        ColdStart times;
        if (!launchColdStart(self, times)) {
            std::fprintf(stderr, "the cold start run failed\n");
            return false;
        }
        runs.push_back(times);
    }
    std::sort(runs.begin(), runs.end(),
              [](const ColdStart& a, const ColdStart& b) { return a.total < b.total; });
    const ColdStart& median = runs[runs.size() / 2];
    std::printf(
        "cold start to the first drawn home frame: %.0f ms (goal <= %.0f ms), median of %d "
        "launches (%.0f to %.0f ms), without the loading scene's designed 2 s hold\n",
        median.total, kColdStartGoalMs, kColdStarts, runs.front().total, runs.back().total);
    std::printf(
        "  of which: launch to window %.0f ms, start-up %.0f ms, first loading frame %.0f ms, "
        "home built and drawn %.0f ms (the hold, drawn unpaced: %.0f ms)\n",
        median.window, median.startUp, median.loading, median.home, median.hold);
    return true;
}

// --- The battle -------------------------------------------------------------------------------

struct FrameFigures {
    std::vector<double> wallMs;
    std::vector<double> threadMs;
    std::vector<double> processMs;
    std::vector<unsigned> drawCalls;
    std::vector<unsigned> quads;
    std::vector<unsigned> allocations;

    // Room for every frame, so that keeping the figures allocates nothing in them.
    void reserve(size_t frames) {
        for (auto* figure : {&wallMs, &threadMs, &processMs}) {
            figure->reserve(frames);
        }
        for (auto* figure : {&drawCalls, &quads, &allocations}) {
            figure->reserve(frames);
        }
    }
};

double mean(const std::vector<double>& values) {
    double sum = 0;
    for (double value : values) {
        sum += value;
    }
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

template <typename T>
double worst(const std::vector<T>& values) {
    return values.empty() ? 0.0
                          : static_cast<double>(*std::max_element(values.begin(), values.end()));
}

// The share of frames whose figure is above the goal, in per cent.
template <typename T>
double percentAbove(const std::vector<T>& values, double goal) {
    const auto above = std::count_if(values.begin(), values.end(),
                                     [goal](T value) { return static_cast<double>(value) > goal; });
    return values.empty() ? 0.0 : 100.0 * static_cast<double>(above) / values.size();
}

template <typename T>
std::vector<double> asDoubles(const std::vector<T>& values) {
    return std::vector<double>(values.begin(), values.end());
}

// The player's seat is the game's controller; it drives after the scene's own update, where
// the joystick (untouched here) would have stopped the tank.
void seatPilotInPlayer(BattleScene* battle) {
    battle->schedule(
        [battle](float dt) {
            if (auto* pilot = dynamic_cast<SimPilot*>(battle->getBattleLayer()->getPlayer())) {
                pilot->drive(dt);
            }
        },
        "BattleFrameBench::pilot");
}

// Allocations on the main thread in the measured frames, and where the most came from.
void printDrawnFigures(const FrameFigures& figures) {
    const double residentMb = statusMegabytes("VmRSS");
    const double peakMb = statusMegabytes("VmHWM");
    std::printf(
        "arena frame draw calls, every call of the frame (the after-images' own passes too): "
        "mean %.1f, worst %.0f (goal <= %.0f; %.1f%% of the frames above it), %.0f quads a "
        "frame\n",
        mean(asDoubles(figures.drawCalls)), worst(figures.drawCalls), kDrawCallGoal,
        percentAbove(figures.drawCalls, kDrawCallGoal), mean(asDoubles(figures.quads)));
    std::printf(
        "arena frame time, wall clock: mean %.2f ms, worst %.2f ms (goal <= %.0f ms; %.1f%% of "
        "the frames above it) over %d frames at %d x %d, load average %s on %ld processors\n",
        mean(figures.wallMs), worst(figures.wallMs), kFrameGoalMs,
        percentAbove(figures.wallMs, kFrameGoalMs), kMeasuredFrames, kWidth, kHeight,
        loadAverage().c_str(), sysconf(_SC_NPROCESSORS_ONLN));
    std::printf(
        "arena frame time, processor: main thread mean %.2f ms, worst %.2f ms in measured frame "
        "%td (goal <= %.0f ms; %.1f%% of the frames above it); all threads (with the GL's "
        "rasterisers) mean %.2f ms\n",
        mean(figures.threadMs), worst(figures.threadMs),
        std::max_element(figures.threadMs.begin(), figures.threadMs.end()) -
            figures.threadMs.begin(),
        kMainThreadGoalMs, percentAbove(figures.threadMs, kMainThreadGoalMs),
        mean(figures.processMs));
    std::printf("resident memory during a battle: %.0f MB (goal <= %.0f MB), peak %.0f MB\n",
                residentMb, kMemoryGoalMb, peakMb);
}

void printAllocations(const char* run, const std::vector<unsigned>& allocations) {
    const auto none = std::count(allocations.begin(), allocations.end(), 0u);
    std::printf(
        "arena frame allocations on the main thread, %s, after the battle's first 10 s: none in "
        "%.1f%% of the frames (goal >= %.0f%%), worst %.0f (goal <= %.0f; %.1f%% of the frames "
        "above it), mean %.2f over %zu frames\n",
        run, allocations.empty() ? 0.0 : 100.0 * static_cast<double>(none) / allocations.size(),
        kAllocationFreeGoalPercent, worst(allocations), kAllocationGoal,
        percentAbove(allocations, kAllocationGoal), mean(asDoubles(allocations)),
        allocations.size());
    for (const std::string& site : MainThreadAllocations::topSites(kSitesShown)) {
        std::printf("  %s\n", site.c_str());
    }
    std::printf("  the frames that allocated, by where their first allocation came from:\n");
    for (const std::string& site : MainThreadAllocations::topFirstOfFrameSites(kSitesShown)) {
        std::printf("  %s\n", site.c_str());
    }
}

// Drawn, the frames are timed and their draw calls counted too; headless only their
// allocations are.
bool measureBattle(bool drawn, const std::string& screenshot) {
    engine::AudioEngine::setInstance(std::make_unique<engine::SilentAudioEngine>());
    GameRun run(drawn);
    if (!run.openWindow() || !run.start() || run.runUntil<HomeScene>() == nullptr) {
        std::fprintf(stderr, "the game did not reach its home scene\n");
        return false;
    }
    UserManager::getInstance()->setPlayerFactory([] { return SimPilot::create(true, nullptr); });
    // As the home scene's arena button does.
    GameTransitionScene::enter(SCENE_BATTLE, MODE_ARENA_TIMED);
    BattleScene* battle = run.runUntil<BattleScene>();
    if (battle == nullptr) {
        std::fprintf(stderr, "the battle did not start\n");
        return false;
    }
    seatPilotInPlayer(battle);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        run.frame();
    }
    FrameFigures figures;
    figures.reserve(kMeasuredFrames);
    engine::Renderer* renderer = GameRun::renderer();
    const std::string noScreenshot;
    {
        MainThreadAllocations counting;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const Times start = Times::now();
            const unsigned long long callsBefore = renderer ? renderer->getTotalDrawCalls() : 0;
            const unsigned long long allocationsBefore = MainThreadAllocations::count();
            MainThreadAllocations::startFrame();
            run.frame(i == 0 ? screenshot : noScreenshot);
            figures.allocations.push_back(
                static_cast<unsigned>(MainThreadAllocations::count() - allocationsBefore));
            const Times took = Times::now() - start - run.getScreenshotTimes();
            figures.wallMs.push_back(took.wall * 1000.0);
            figures.threadMs.push_back(took.thread * 1000.0);
            figures.processMs.push_back(took.process * 1000.0);
            if (renderer != nullptr) {
                // The after-images are drawn into their pictures during the update, before
                // the frame's own drawing begins.
                figures.drawCalls.push_back(
                    static_cast<unsigned>(renderer->getTotalDrawCalls() - callsBefore));
                figures.quads.push_back(renderer->getQuadCount());
            }
        }
    }
    if (GameRun::runningScene() != battle) {
        std::fprintf(stderr, "the battle ended before the measured frames did\n");
        return false;
    }
    if (drawn) {
        printDrawnFigures(figures);
    }
    printAllocations(drawn ? "drawn" : "headless", figures.allocations);
    return true;
}

// The headless battle runs in a process of its own, as the drawn one's caches would
// otherwise be warm for it.
bool measureHeadlessBattle(const char* self) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        execl(self, self, kHeadlessChild, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Keep the player's own saves out of it, the log quiet and no window on screen.
    engine::setLogPrinting(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::FileUtils::getInstance()->setSearchPaths({KORVANE_RESOURCES});
    if (argc == 3 && std::strcmp(argv[1], kColdStartChild) == 0) {
        return coldStartChild(std::atof(argv[2]));
    }
    if (argc == 2 && std::strcmp(argv[1], kHeadlessChild) == 0) {
        return measureBattle(false, std::string()) ? 0 : 1;
    }
    std::string screenshot;
    if (argc == 3 && std::strcmp(argv[1], "--screenshot") == 0) {
        screenshot = argv[2];
    }
    std::string data = (std::filesystem::temp_directory_path() / "korvane-bench-XXXXXX").string();
    if (mkdtemp(data.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    setenv("KORVANE_DATA_DIR", data.c_str(), 1);
    const bool measured = measureColdStart("/proc/self/exe") && measureBattle(true, screenshot) &&
                          measureHeadlessBattle("/proc/self/exe");
    std::filesystem::remove_all(data);
    return measured ? 0 : 1;
}
