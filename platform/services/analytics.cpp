/*
 * Turns level reports into JSON lines, stamps them with wall and game time, and appends them to a
 * file. The static calls work on the current engine's instance, which holds the folder and the
 * flag that keeps a failing folder from warning on every event. Each event is logged before the
 * file is tried.
 */
#include "platform/services/analytics.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace mw {

namespace {

std::string WallTimeIso8601() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part below a second: 1234007 ms leaves 7, which is padded to "007"
    // below.
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::ostringstream out;
    out << std::put_time(&utc, "%Y-%m-%dT%H:%M:%S") << '.' << std::setw(3) << std::setfill('0') << millis << 'Z';
    return out.str();
}

}  // namespace

Analytics& Analytics::Get() { return Engine::Current().GetOrAddSystem<Analytics>(); }

void Analytics::SetFolder(const std::string& folder) {
    Analytics& analytics = Get();
    analytics.folder_ = folder;
    // A newly set folder gets its own warning if writing there fails too.
    analytics.failureReported_ = false;
}

void Analytics::LevelStart(int levelNumber) { Get().Record({{"event", "level_start"}, {"level", levelNumber}}); }

void Analytics::LevelFinish(bool completed, int score, int levelNumber) {
    Get().Record({{"event", "level_finish"}, {"completed", completed}, {"score", score}, {"level", levelNumber}});
}

void Analytics::Record(nlohmann::json event) {
    event["time"] = WallTimeIso8601();
    event["game_time"] = Time::time();
    std::string line = event.dump();
    Log::Debug("analytics: " + line);
    if (folder_.empty()) return;
    if (!Append(line) && !failureReported_) {
        failureReported_ = true;
        Log::Warning(Log::Cat("Analytics events cannot be written to ", folder_, "/", fileName,
                              "; they are not saved in this run"));
    }
}

bool Analytics::Append(const std::string& line) {
    std::error_code error;
    // This overload does not throw; if the folder is missing afterwards, the open below fails and
    // reports it.
    std::filesystem::create_directories(folder_, error);
    std::ofstream out(std::filesystem::path(folder_) / fileName, std::ios::app);
    if (!out) return false;
    out << line << '\n';
    // Flushing before the last check lets a failed write show up in the result instead of passing
    // unseen in the destructor.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace mw
