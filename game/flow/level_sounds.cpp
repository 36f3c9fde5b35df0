/*
 * Turns level events into one-shot clips: Start hooks both verdict events of the scene's
 * LevelController, while gameplay code calls the static Play, which reaches the component through
 * the instance_ that Awake sets.
 */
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
    // LevelController sets its verdict only after invoking the event, so a level decided before
    // these listeners were added is caught here.
    if (level->verdict() == "completed") Sting(winSound);
    if (level->verdict() == "failed") Sting(loseSound);
}

void LevelSounds::Play(LevelSound sound) {
    // Start disables the component when there is no LevelController, and that mutes Play as well.
    if (LevelSounds* sounds = instance_.get(); sounds && sounds->isActiveAndEnabled()) Audio::PlayOneShot(sounds->ClipOf(sound));
}

const std::string& LevelSounds::ClipOf(LevelSound sound) const {
    switch (sound) {
        case LevelSound::Shot: return shotSound;
        case LevelSound::Hit: return hitSound;
        case LevelSound::Kill: return killSound;
        case LevelSound::Coin: return coinSound;
        case LevelSound::Multiplier: return multiplierSound;
        case LevelSound::Hurt: return hurtSound;
        case LevelSound::Death: return deathSound;
        case LevelSound::Splash: return splashSound;
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return hitSound;
}

void LevelSounds::Sting(const std::string& clip) {
    if (music) music->Stop();
    Audio::PlayOneShot(clip);
}

}  // namespace mw
