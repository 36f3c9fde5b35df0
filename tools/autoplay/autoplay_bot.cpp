/*
 * Plays the game unattended through one simulated finger and keeps a record of each level's
 * outcome. A scene load resets the state and decides between level and lobby play; after that each
 * Input phase either finishes a pending tap or makes one move. In a level the pilot steers while
 * play is on, then the result screen settles the verdict and leads to the next tap or to quitting.
 */
#include "tools/autoplay/autoplay_bot.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace mw {
namespace {

// An enemy this near when the health bar falls is what hurt the rider.
constexpr float kHurtReach = 3.0f;  // m

double RealSeconds() { return Engine::Current().clock().realtimeSinceStartup; }

}  // namespace

AutoplayBot* AutoplayBot::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<AutoplayBot>() : nullptr;
}

void AutoplayBot::OnSceneLoaded(Scene& scene) {
    finger_.Lift();
    inLevel_ = view_.Open(scene);
    seenPlaying_ = false;
    lobby_ = LobbyPlayer();
    // Negative means not started; the first PlayLevel call sets the start time and health.
    levelStart_ = -1.0;
    lastTap_ = RealSeconds();
    if (!inLevel_) return;
    levels_.push_back(LevelRecord{"none", 0.0, 0.0f, ""});
    pilot_ = LevelPilot(LevelPilot::Varied(rng_));
}

void AutoplayBot::OnPhase(FramePhase phase, float /*deltaSeconds*/) {
    // A tap still being finished takes the whole frame, so no other finger input is mixed into it.
    if (phase != FramePhase::Input || tapper_.FinishTap(finger_)) return;
    if (inLevel_) {
        PlayLevel(Engine::Current().activeScene());
    } else {
        PlayLobby();
    }
}

void AutoplayBot::PlayLevel(Scene& scene) {
    double now = Engine::Current().clock().time;
    view_.Look(scene, static_cast<float>(now));
    if (levelStart_ < 0.0) {
        levelStart_ = now;
        startHealth_ = lastHealth_ = view_.health();
    }
    LevelRecord& record = levels_.back();
    if (view_.playing()) {
        seenPlaying_ = true;
        WatchHealth();
        pilot_.Play(view_, finger_, static_cast<float>(now));
        return;
    }
    finger_.Lift();
    // Until play has been seen, a level that is not playing has yet to begin, so it must not be
    // timed or judged.
    if (!seenPlaying_) return;
    if (record.seconds == 0.0) record.seconds = now - levelStart_;  // the game screen went: decided
    if (view_.won() || view_.lost()) OnResultScreen();
}

void AutoplayBot::WatchHealth() {
    float health = view_.health();
    // With health going 40, 100, 70, the start rises to 100 and the loss is 30.
    startHealth_ = std::max(startHealth_, health);  // the bar fills once the skin is on
    LevelRecord& record = levels_.back();
    // Each fall overwrites the cause, so the last one stands.
    if (health < lastHealth_) record.cause = view_.DistanceTo(view_.NearestEnemy()) < kHurtReach ? "enemy" : "unseen";
    lastHealth_ = health;
    record.healthLost = std::max(0.0f, startHealth_ - health);
}

void AutoplayBot::OnResultScreen() {
    LevelRecord& record = levels_.back();
    // This runs on every frame of the result screen; the check keeps the first verdict.
    if (record.verdict == "none") {
        record.verdict = view_.won() ? "completed" : "failed";
        if (record.verdict == "failed" && record.cause.empty()) record.cause = "unseen";
        if (record.verdict == "completed") record.cause.clear();
    }
    long decided = std::count_if(levels_.begin(), levels_.end(), [](const LevelRecord& r) { return r.verdict != "none"; });
    // Zero or less sets no limit, and play goes on.
    if (levelsToPlay_ > 0 && decided >= levelsToPlay_) {
        Engine::Current().RequestQuit(0);
        return;
    }
    TapFirstShown({"NextLevelButton", "RestartButton"});
}

void AutoplayBot::PlayLobby() { lobby_.Play(Engine::Current().activeScene(), finger_, tapper_, RealSeconds()); }

// Names are tried in order and the first successful tap wins. Only a success restarts the pause,
// so a button not yet shown is tried again next frame.
bool AutoplayBot::TapFirstShown(std::initializer_list<const char*> names) {
    if (RealSeconds() - lastTap_ < kTapPause) return false;
    for (const char* name : names) {
        if (!tapper_.Tap(finger_, name)) continue;
        lastTap_ = RealSeconds();
        return true;
    }
    return false;
}

}  // namespace mw
