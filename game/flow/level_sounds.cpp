#include "game/flow/level_sounds.h"

#include "game/flow/level_controller.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"

namespace mw {

MW_REGISTER_TYPE(LevelSounds);

void LevelSounds::Start() {
    LevelController* level = LevelController::Instance();
    if (!level) {
        Log::Error("LevelSounds without LevelController");
        SetEnabled(false);
        return;
    }
    level->OnLevelCompleted.Add([this] { Sting(winSound); }, this);
    level->OnLevelFailed.Add([this] { Sting(loseSound); }, this);
    if (level->verdict() == "completed") Sting(winSound);
    if (level->verdict() == "failed") Sting(loseSound);
}

void LevelSounds::Sting(const std::string& clip) {
    if (music) music->Stop();
    Audio::PlayOneShot(clip);
}

}  // namespace mw
