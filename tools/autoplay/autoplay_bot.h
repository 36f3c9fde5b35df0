#pragma once
#include <vector>

#include "platform/core/rng.h"
#include "platform/core/scene_world.h"
#include "tools/autoplay/finger.h"
#include "tools/autoplay/level_pilot.h"
#include "tools/autoplay/level_record.h"
#include "tools/autoplay/level_view.h"
#include "tools/autoplay/lobby_player.h"
#include "tools/autoplay/widget_tapper.h"

namespace mw {

// --autoplay: plays whichever scene is up through the input queue a person's finger feeds. In a
// level the pilot rides; on the result screens it taps the next-level or restart button; in the
// lobby the lobby player equips, merges, buys and upgrades, then presses play. It keeps a record of
// every level it played.
class AutoplayBot : public EngineSystem {
public:
    static constexpr double kTapPause = 0.5;  // real seconds a screen shows before the bot taps on it

    // levelsToPlay: the run ends once that many levels are decided and their result screen shows
    // (0: it plays on). The seed spreads the pilot's thumb (its own numbers, not the game's).
    explicit AutoplayBot(int levelsToPlay = 0, uint32_t seed = 0) : levelsToPlay_(levelsToPlay), rng_(seed) {}

    static AutoplayBot* Find();  // the current engine's, if it has one

    void OnPhase(FramePhase phase, float deltaSeconds) override;
    void OnSceneLoaded(Scene& scene) override;
    int order() const override { return -900; }  // after the window's events, before the input applies them

    const std::vector<LevelRecord>& levels() const { return levels_; }

private:
    void PlayLevel(Scene& scene);
    void WatchHealth();
    void OnResultScreen();
    void PlayLobby();
    // A tap on the first shown button of the names, once a screen has shown for kTapPause.
    bool TapFirstShown(std::initializer_list<const char*> names);

    int levelsToPlay_;
    Finger finger_;
    WidgetTapper tapper_;
    LevelView view_;
    Rng rng_;
    LevelPilot pilot_;
    LobbyPlayer lobby_;
    std::vector<LevelRecord> levels_;
    bool inLevel_ = false;
    bool seenPlaying_ = false;
    double levelStart_ = -1.0;
    double lastTap_ = 0.0;
    float lastHealth_ = 0.0f;
    float startHealth_ = 0.0f;
};

}  // namespace mw
