// The desktop program: reads the command line, opens the window and runs the game's loop.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "BotBattle.h"
#include "CheckMaps.h"
#include "DesktopHost.h"
#include "ReplayViewer.h"
#include "SimCommand.h"
#include "app/HostCalls.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/SdlBackend.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "flow/GameApplication.h"
#include "replay/ReplayRecorder.h"

namespace {

// The defaults also mean "not given": the checks in main refuse a frame count of 0 and a negative
// seed, so those values can only come from here.
struct Options {
    std::string window = "960x720";
    bool fullscreen = false;
    bool offscreen = false;
    bool headless = false;
    unsigned long long frames = 0;
    std::string screenshot;
    bool fixedDt = false;
    int64_t seed = -1;
    std::string dataDir;
    std::string resources;
    std::string record;
    std::string replay;
    bool botBattle = false;
};

// The extra %c catches anything after the height: "960x720" converts two items and passes,
// "960x720p" converts three and "960x" only one, so both are refused. The outputs may be written
// even when the result is false.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    char tail = '\0';
    return std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) == 2 && width > 0 &&
           height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App cli("Korvane, a top-down tank battle game");
    cli.add_option("--window", options.window, "Window size in points, WxH")
        ->check([](const std::string& text) {
            // Only the form is tested here and the numbers are thrown away; main parses the stored
            // text again when it needs them. To CLI11 an empty string means the value is accepted.
            int width = 0, height = 0;
            return parseWindowSize(text, width, height) ? std::string()
                                                        : "expected WxH, e.g. 1280x720";
        });
    cli.add_flag("--fullscreen", options.fullscreen, "Fill the whole screen");
    auto* offscreen = cli.add_flag("--offscreen", options.offscreen,
                                   "Draw with no window on screen (SDL's offscreen driver)");
    cli.add_flag("--headless", options.headless,
                 "No window and no drawing; every frame steps exactly the frame interval")
        ->excludes(offscreen);
    cli.add_option("--frames", options.frames, "Quit after N frames")
        ->check([](const std::string& text) {
            // The first test refuses signs, spaces and letters, the second a text of nothing but
            // zeros. An empty text has no nonzero digit either, so it fails the second; "007"
            // passes as 7.
            return text.find_first_not_of("0123456789") == std::string::npos &&
                           text.find_first_not_of('0') != std::string::npos
                       ? std::string()
                       : "expected a whole number of frames, at least 1";
        });
    cli.add_option("--screenshot", options.screenshot, "Save the last frame as a PNG file");
    cli.add_flag("--fixed-dt", options.fixedDt, "Step every frame by exactly the frame interval");
    // The range is that of the 32-bit seed, so the cast further down loses nothing.
    cli.add_option("--seed", options.seed, "Seed of the random generator")
        ->check(CLI::Range(int64_t{0}, int64_t{UINT32_MAX}));
    cli.add_option("--data-dir", options.dataDir, "Folder of the settings and progress");
    cli.add_option("--resources", options.resources, "Folder of the game's resources");
    auto* record = cli.add_option(
        "--record", options.record,
        "Record the battles played in this run: the first into FILE, the n-th into FILE-n "
        "(sim, check-map, --replay and --bot-battle play none to record, and refuse it)");
    auto* replay = cli.add_option("--replay", options.replay,
                                  "Play a recorded battle in the window, then print the digest "
                                  "of its end beside the recorded one (exit status 1 when they "
                                  "differ)")
                       ->check(SimCommand::replayFileName())
                       ->excludes(record);
    cli.add_flag("--bot-battle", options.botBattle,
                 "Play one timed arena battle with the game's bot in the player's seat, through "
                 "every dialog of a battle, then end (exit status 1 when one never came)")
        ->excludes(replay)
        ->excludes(record);
    // Without a subcommand the program plays the game.
    cli.require_subcommand(0, 1);
    std::vector<std::string> mapFiles;
    CLI::App* checkMap = addCheckMapCommand(cli, mapFiles);
    checkMap->excludes(record);
    // Constructed before the parse because its constructor adds the subcommand, which the next
    // line looks up by name; CLI11 throws when there is none.
    SimCommand sim(cli);
    cli.get_subcommand("sim")->excludes(record);
    // The macro returns from main on a parse error and also after --help, so nothing below runs in
    // those cases.
    CLI11_PARSE(cli, argc, argv);

    HostCalls::setHost(std::make_unique<DesktopHost>());
    // Zero is a valid seed, hence the comparison with 0 and not a test for nonzero. The seed,
    // resource and data folder options are applied before the subcommands branch off, so they hold
    // for those too.
    if (options.seed >= 0) {
        engine::Random::seed(static_cast<uint32_t>(options.seed));
    }
    if (!options.resources.empty()) {
        engine::FileUtils::getInstance()->setSearchPaths({options.resources});
    }
    if (!options.dataDir.empty()) {
        // The final 1 overwrites a value already in the environment, so the option wins over it.
        setenv("KORVANE_DATA_DIR", options.dataDir.c_str(), 1);
    }
    // A CLI::App converts to true once its command was parsed. Both subcommands return from here
    // on, before any window or backend exists.
    if (*checkMap) {
        return checkMaps(mapFiles, std::cout, std::cerr);
    }
    if (sim.isChosen()) {
        return sim.run();
    }
    // The viewer exists in every run because its exit status is part of the result at the end. The
    // frame time hooks below hold references to it and to botBattle, so both have to outlive the
    // loop.
    ReplayViewer viewer;
    std::unique_ptr<BotBattle> botBattle;
    // The parser refuses --bot-battle together with --replay, so the order of these branches
    // decides nothing. Only an ordinary game reaches the last one, which sets up the recorder.
    if (options.botBattle) {
        botBattle = std::make_unique<BotBattle>();
        // Nothing of a battle nobody played belongs in the player's saves.
        engine::UserDefault::setMemoryOnly(true);
    } else if (!options.replay.empty()) {
        if (!viewer.load(options.replay, std::cerr)) {
            return 1;
        }
        // What the replayed battle books must not reach the player's saves.
        engine::UserDefault::setMemoryOnly(true);
    } else {
        ReplayRecorder* recorder = ReplayRecorder::getInstance();
        recorder->setOutputFile(options.record);
        recorder->setKeptFolder(engine::FileUtils::getInstance()->getWritablePath() + "replays");
    }

    int width = 0, height = 0;
    // The result can be ignored: the text is either the default or has already passed the same
    // parse as an option check.
    parseWindowSize(options.window, width, height);
    // Set before the view is opened, since a GL context takes its attributes when it is created.
    engine::GLView::setGLContextAttrs(GameApplication::contextAttrs());
    std::unique_ptr<engine::PlatformBackend> backend;
    if (options.headless) {
        backend = std::make_unique<engine::HeadlessBackend>(
            engine::Size(static_cast<float>(width), static_cast<float>(height)));
    } else {
        backend = std::make_unique<engine::SdlBackend>(
            engine::SdlWindowOptions{width, height, options.fullscreen, options.offscreen});
    }
    // Taken before the move, which leaves the unique_ptr empty; the backend belongs to
    // PlatformBackend from the next line on.
    engine::PlatformBackend* platform = backend.get();
    engine::PlatformBackend::setInstance(std::move(backend));
    if (!platform->openView("Korvane")) {
        std::fprintf(stderr,
                     "korvane: cannot open a window here (no display, or no GL); run with "
                     "--offscreen to draw without one on screen\n");
        return 1;
    }

    engine::Application::RunOptions run;
    run.maxFrames = options.frames;
    run.fixedDt = options.fixedDt;
    run.unpaced = options.offscreen;
    run.screenshotPath = options.screenshot;
    if (botBattle) {
        // The loop hands over the time it measured and gets back the battle's answer, so the
        // battle sets the pace; a replay does the same through the viewer.
        run.frameTime = [&botBattle](double measured) { return botBattle->frameTime(measured); };
    } else if (!options.replay.empty()) {
        run.frameTime = [&viewer](double measured) { return viewer.frameTime(measured); };
    }
    // The larger status wins, so a 0 from the loop cannot hide a 1 from the viewer. The
    // application is a temporary and is destroyed at the end of this statement, before the
    // teardown below.
    int status = std::max(GameApplication().run(run), viewer.getExitStatus());
    if (botBattle) {
        status = std::max(status, botBattle->getExitStatus());
    }

    // The teardown goes from the users to what they use: the director is reset while its view and
    // the backend are still set, then the view is detached, and only then is the backend dropped.
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setOpenGLView(nullptr);
    engine::PlatformBackend::setInstance(nullptr);
    engine::AudioEngine::end();
    // Video and the GL driver stay loaded until the process ends: unloading Mesa's driver
    // leaves allocations behind, and the system takes everything back at exit anyway.
    return status;
}
