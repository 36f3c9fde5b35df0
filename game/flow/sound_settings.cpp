/*
 * Takes the two stored volumes on waking, with the component's own values as fallback, and passes
 * them to the audio channels and the switch faces. A switch sets its field, stores it and runs the
 * same Apply, so sound, faces and stored value change together.
 */
#include "game/flow/sound_settings.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/store/save_system.h"

namespace mw {

MW_REGISTER_TYPE(SoundSettings);

namespace {

void ShowFaces(const Ref<GameObject>& onFace, const Ref<GameObject>& offFace, int volume) {
    if (onFace) onFace->SetActive(volume > 0);
    if (offFace) offFace->SetActive(volume <= 0);
}

// The clamped percentage is cast to float before the division, so 50 gives 0.5 instead of an
// integer 0.
float Fraction(int percent) {
    return static_cast<float>(std::clamp(percent, 0, SoundSettings::kFullVolume)) / SoundSettings::kFullVolume;
}

}  // namespace

void SoundSettings::Awake() {
    musicVolume = SaveSystem::Settings().GetInt(kMusicKey, musicVolume);
    effectsVolume = SaveSystem::Settings().GetInt(kEffectsKey, effectsVolume);
    Apply();
}

void SoundSettings::OffAndOnMusic(bool isOff) {
    // Switching back on gives full volume, not the earlier level: a stored 40 becomes 0 and then
    // 100.
    musicVolume = isOff ? 0 : kFullVolume;
    SaveSystem::Settings().SetInt(kMusicKey, musicVolume);
    Apply();
}

void SoundSettings::OffAndOnEffects(bool isOff) {
    effectsVolume = isOff ? 0 : kFullVolume;
    SaveSystem::Settings().SetInt(kEffectsKey, effectsVolume);
    Apply();
}

void SoundSettings::Apply() {
    Audio::SetVolume(AudioChannel::Music, Fraction(musicVolume));
    Audio::SetVolume(AudioChannel::Effects, Fraction(effectsVolume));
    ShowFaces(musicOnButton, musicOffButton, musicVolume);
    ShowFaces(effectsOnButton, effectsOffButton, effectsVolume);
}

}  // namespace mw
