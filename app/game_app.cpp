/*
 * Carries one run of the game from its launch options to an exit code. Start builds everything in
 * a fixed order: recording, engine, services, script, recorder or replayer, bot, first scene,
 * --exec commands. Run then repeats a cycle of stop test, due commands and frame, and finishes
 * with the recording, the screenshot and the report. Commands from --exec, a script or a replay
 * all pass through RunCommand, which also feeds the recorder. The recorder and replayer pointers
 * double as switches: each is set only when its mode is on.
 */
#include "app/game_app.h"

#include "app/game_services.h"
#include "platform/render/render_system.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/console.h"
#include "platform/core/data_loader.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/run_report.h"
#include "platform/input/input_system.h"
#include "platform/store/save_command.h"
#include "platform/store/save_folder.h"
#include "platform/store/save_store.h"
#include "platform/store/save_system.h"
#include "platform/render/quality_picker.h"
#include "platform/render/quality_settings.h"
#include "platform/services/analytics.h"
#include "tools/autoplay/autoplay_bot.h"

namespace mw {

GameApp::GameApp(LaunchOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() = default;

// Without --scene the run starts at build index 0. The recorder stores this same value, so a
// replay starts in the same scene.
int GameApp::StartScene() const { return options_.scene.value_or(0); }

bool GameApp::CheckAssetFolder(const std::string& folder) {
    if (folder.empty()) return true;  // the bundled assets
    std::error_code error;
    // The error_code form reports an unreadable path as "not a folder" instead of throwing.
    if (!std::filesystem::is_directory(folder, error)) {
        Log::Error("--assets " + folder + ": no such folder");
        return false;
    }
    if (!std::filesystem::exists(std::filesystem::path(folder) / "project.json", error)) {
        Log::Error("--assets " + folder + ": not the game's data (it has no project.json)");
        return false;
    }
    return true;
}

// Must run before the engine is configured, because it replaces the seed and start scene that
// Start reads afterwards.
bool GameApp::LoadRecording() {
    try {
        recording_ = InputRecording::Load(options_.replayFile);
    } catch (const InputRecording::Error& e) {
        Log::Error(Log::Cat("--replay ", e.what()));
        return false;
    }
    options_.seed = recording_->seed;
    options_.scene = recording_->scene;
    return PrepareReplaySave();
}

// The replay's save folder gets the store the recorded run started from; it must hold none yet, so a
// replay never plays over a saved game.
bool GameApp::PrepareReplaySave() {
    std::filesystem::path folder;
    try {
        folder = SaveFolder::Prepare(options_.saveDir);
    } catch (const std::exception& e) {
        Log::Error(Log::Cat("--save-dir: ", e.what()));
        return false;
    }
    // Checked before the first entry is written, so a refused replay leaves the folder's store as
    // it was.
    if (std::filesystem::exists(folder / SaveStore::kFileName)) {
        Log::Error("--replay: the save folder " + folder.string() +
                   " already holds a save store; a replay starts from the recorded one, so give --save-dir an empty folder");
        return false;
    }
    for (const InputRecording::StoreEntry& entry : recording_->store) {
        std::ostringstream out, err;
        // Goes through the same code as the "save set" command, so key, type and value are checked
        // in the same way. Its output is caught in the streams, and only the first line of an
        // error is passed on.
        if (RunSaveCommand({"set", entry.key, entry.type, entry.value}, folder.string(), out, err) == 0) continue;
        Log::Error("--replay " + options_.replayFile + ": the recorded store entry '" + entry.key +
                   "' cannot be set: " + err.str().substr(0, err.str().find('\n')));
        return false;
    }
    return true;
}

// Copies the store before the first scene can change it, since a replay has to begin with the same
// entries. The engine holds the recorder as one of its systems; recorder_ only points to it.
bool GameApp::StartRecording() {
    try {
        std::vector<InputRecording::StoreEntry> store;
        for (const StoredEntry& entry : SaveSystem::Store().Entries()) store.push_back({entry.key, entry.type, entry.value});
        recorder_ = &engine_->AddSystem<InputRecorder>(options_.recordFile, options_.seed, StartScene(), store);
    } catch (const std::exception& e) {
        Log::Error(Log::Cat("--record ", e.what()));
        return false;
    }
    recorder_->Listen(InputSystem::Get());
    // A window's pick from its frame rate replays as the command that makes the same pick.
    QualityPicker::Get().SetOnPicked(
        [recorder = recorder_](double fps) { recorder->RecordCommand(Log::Cat("quality measured ", fps)); });
    // So does a level chosen before the first frame, the player's stored one: a replay starts without it.
    if (QualityPicker::Get().chosen())
        recorder_->RecordCommand("quality " + std::to_string(QualitySettings::GetQualityLevel()));
    return true;
}

// Returns false after logging the reason, and Run then ends with code 2. Several steps need the
// earlier ones, so their order matters.
bool GameApp::Start() {
    if (!options_.replayFile.empty() && !LoadRecording()) return false;
    EngineConfig config;
    config.realClock = GameServices::WantsWindow(options_);
    config.seed = options_.seed;
    config.assetDir = options_.assetDir;
    if (!CheckAssetFolder(options_.assetDir)) return false;
    try {
        engine_ = std::make_unique<Engine>(config);
        // Thrown rather than returned so that it is logged by the same handler as damaged data.
        if (engine_->sceneCount() == 0) {
            throw DataError(engine_->config().assetDir + "/project.json: field 'scenes': the build lists no scenes");
        }
        // A damaged file ends the run here, whichever scene it starts in, before a window opens.
        DataLoader::CheckAll(engine_->resources(), engine_->buildScenes());
    } catch (const DataError& e) {
        Log::Error(e.what());
        return false;
    }
    if (!GameServices::Install(*engine_, options_)) return false;
    if (!options_.scriptFile.empty()) {
        try {
            script_ = InputScript::Load(options_.scriptFile);
        } catch (const std::exception& e) {
            Log::Error(Log::Cat("--script: ", e.what()));
            return false;
        }
    }
    // Can only be tested once the engine has read the build list. It covers a scene number from a
    // recording as well as one from --scene.
    if (options_.scene && (*options_.scene < 0 || *options_.scene >= engine_->sceneCount())) {
        Log::Error(Log::Cat("--scene ", *options_.scene, ": no scene with that build index (the build has ",
                            engine_->sceneCount(), " scenes, 0 to ", engine_->sceneCount() - 1, ")"));
        return false;
    }
    // The recorder must exist before the --exec commands below, or RunCommand would leave them out
    // of the recording.
    if (!options_.recordFile.empty() && !StartRecording()) return false;
    // Moves the recording out and leaves recording_ empty; from here on the replayer holds it.
    if (recording_) replayer_ = &engine_->AddSystem<InputReplayer>(*std::exchange(recording_, std::nullopt));
    if (options_.autoplay) engine_->AddSystem<AutoplayBot>(options_.autoplayLevels, options_.seed);
    if (!engine_->LoadSceneNow(StartScene())) return false;
    // These run after the start scene has loaded and before the first frame. The first one that
    // fails ends the start.
    for (const std::string& command : options_.exec)
        if (!RunCommand(command, "--exec")) return false;
    // On the simulated clock S seconds are a whole number of frames, the same in every run; in a
    // window they are seconds of the real clock.
    const double frameSeconds = engine_->config().frameSeconds;
    // With frames of 1/60 s, 2 seconds become 120 frames. Rounding matters because 1/60 has no
    // exact binary form, so the division can land just beside the whole number.
    if (options_.seconds && !engine_->config().realClock) framesToRun_ = std::lround(*options_.seconds / frameSeconds);
    if (options_.frames) framesToRun_ = *options_.frames;
    return true;
}

// The command is recorded before it runs, so a failing one is in the recording too. `origin` only
// tells the error message where the command came from.
bool GameApp::RunCommand(const std::string& command, const std::string& origin) {
    if (recorder_) recorder_->RecordCommand(command);
    CommandResult result = Console::Get().Execute(command);
    if (!result.ok) {
        Log::Error(origin + ": " + result.message);
        return false;
    }
    if (!result.message.empty()) std::cout << result.message << '\n';
    return true;
}

// The first case that applies decides: a quit request, then the end of a replay, then the real
// clock, then the frame limit. A negative framesToRun_ means no limit, so such a run goes on until
// something asks it to quit.
bool GameApp::ShouldStop() const {
    if (engine_->quitRequested()) return true;
    if (replayer_) return replayer_->finished();
    if (options_.seconds && engine_->config().realClock) return engine_->clock().realtimeSinceStartup >= *options_.seconds;
    return framesToRun_ >= 0 && engine_->clock().frameCount >= framesToRun_;
}

int GameApp::Run() {
    auto wallStart = std::chrono::steady_clock::now();
    Log::SetVerbose(options_.verbose);
    Log::ResetCounts();
    // A failed start writes no report or screenshot, as there may be no engine to ask.
    if (!Start()) return 2;
    while (!ShouldStop()) {
        if (!RunDueCommands()) {
            // A failed script or replay command ends the run before another frame, but the report
            // is still written.
            exitCode_ = 2;
            engine_->RequestQuit(2);
        }
        // A quit among the commands just run must take effect before the next frame, not after it.
        if (engine_->quitRequested()) break;
        RunFrame();
    }
    // A nonzero code given with the quit request wins over exitCode_. The steps after this one
    // only turn a 0 into 1 and never hide an earlier failure.
    if (engine_->quitRequested() && engine_->exitCode() != 0) exitCode_ = engine_->exitCode();
    if (recorder_ && !recorder_->Finish() && exitCode_ == 0) exitCode_ = 1;
    if (!options_.screenshotFile.empty()) TakeScreenshot(options_.screenshotFile);
    wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Comes last so that the error count includes a failed recording or screenshot.
    WriteReport();
    return exitCode_;
}

bool GameApp::RunDueCommands() {
    bool ok = true;
    if (replayer_) {
        // RunCommand stands before "&& ok" so that it is called even after a failure: all due
        // commands run, and one failure makes the result false.
        for (const std::string& command : replayer_->commandsBefore()) ok = RunCommand(command, options_.replayFile) && ok;
        return ok;
    }
    // Takes the entries whose time has been reached on the unscaled clock, so a changed time scale
    // does not shift the script. The origin reads like "demo.txt:12", naming the script line in an
    // error.
    for (const InputScript::Entry& entry : script_.TakeDue(engine_->clock().unscaledTime))
        ok = RunCommand(entry.command, options_.scriptFile + ":" + std::to_string(entry.line)) && ok;
    return ok;
}

namespace {
// Commands that read the last drawn frame, or end the run after it (its image is the run's screenshot).
bool ReadsTheFrame(const std::string& command) {
    // The added space lets "screenshot a.png" match but not a longer word that merely starts with
    // "quit".
    for (const char* word : {"screenshot", "quit"})
        if (command == word || command.starts_with(std::string(word) + " ")) return true;
    return false;
}
}  // namespace

// Has to decide before the frame runs whether anyone will want its image: the final screenshot, or
// a command that comes right after the frame.
bool GameApp::NextFrameImageAsked() const {
    if (replayer_) {
        if (replayer_->nextIsLast()) return true;
        const std::vector<std::string>& after = replayer_->commandsAfterNext();
        return std::any_of(after.begin(), after.end(), ReadsTheFrame);
    }
    const Clock& clock = engine_->clock();
    // With a limit of 120 frames and 119 done, the next frame is the last one and so the one
    // --screenshot writes.
    if (framesToRun_ >= 0 && clock.frameCount + 1 >= framesToRun_) return true;
    // The clock as the frame will leave it, added up as the engine does.
    double after = clock.unscaledTime + std::min<double>(engine_->config().frameSeconds, clock.maximumDeltaTime);
    // Entries due by that time run before the following frame, so they will read the image of this
    // one.
    return script_.AnyDue(after, ReadsTheFrame);
}

// Headless runs draw only the frames whose image is needed, which spares them the drawing of all
// the others.
void GameApp::AskForFrameImage() {
    if (engine_->config().realClock) return;  // a window shows every frame
    RenderSystem* renderer = RenderSystem::Find();
    if (!renderer) return;
    renderer->SetDrawOnRequest(true);
    if (NextFrameImageAsked()) renderer->DrawNextFrame();
}

void GameApp::RunFrame() {
    AskForFrameImage();
    if (replayer_) {
        // A replay passes in the recorded length of each frame, so the game's clock advances as it
        // did in the recorded run.
        engine_->Frame(replayer_->frameSeconds());
    } else {
        engine_->Frame();
    }
    // The clock's first frame counts as a nominal step; the second one's length is what the first took.
    if (engine_->clock().frameCount == 2) firstFrameRealTime_ = engine_->clock().realtimeSinceStartup;
}

// A missing renderer or a failed write turns exit code 0 into 1 but keeps a code that is already
// set.
void GameApp::TakeScreenshot(const std::string& path) {
    RenderSystem* renderer = GameServices::Renderer(*engine_);
    if (!renderer || !renderer->Screenshot(path)) {
        Log::Error("--screenshot " + path + ": no frame could be written");
        if (exitCode_ == 0) exitCode_ = 1;
    }
}

void GameApp::WriteReport() {
    if (options_.reportFile.empty()) return;
    const Clock& clock = engine_->clock();
    // Clock times are rounded to a millionth of a second, which drops the tiny errors left by
    // adding up many frames. wall_time covers the whole run including Start, so it differs between
    // runs that are otherwise equal.
    nlohmann::json report = {
        {"frames", clock.frameCount},
        {"fixed_steps", clock.fixedStepCount},
        {"game_time", std::round(clock.time * 1e6) / 1e6},
        {"unscaled_time", std::round(clock.unscaledTime * 1e6) / 1e6},
        {"real_time", std::round(clock.realtimeSinceStartup * 1e6) / 1e6},
        {"first_frame_real_time", std::round(firstFrameRealTime_ * 1e6) / 1e6},
        {"wall_time", wallSeconds_},
        {"scene", engine_->activeScene().buildIndex()},
        {"scene_name", engine_->activeScene().name()},
        {"errors", Log::errorCount()},
        {"warnings", Log::warningCount()},
        {"time_scale", clock.timeScale},
        {"seed", options_.seed},
    };
    // Adds the fields registered elsewhere, such as "frames_drawn". BalanceTable::FromReport reads
    // its keys from this report in child runs, so renaming one of them changes the balance table.
    RunReport::Get().Fill(report);
    std::string text = report.dump(2);
    if (options_.reportFile == "-") {
        std::cout << text << std::endl;
        return;
    }
    std::ofstream out(options_.reportFile);
    if (!out) {
        Log::Error("--report " + options_.reportFile + ": cannot be written");
        // A report that cannot be opened is a failure of the run, but it does not replace an
        // earlier code.
        exitCode_ = exitCode_ ? exitCode_ : 1;
        return;
    }
    out << text << '\n';
}

}  // namespace mw
