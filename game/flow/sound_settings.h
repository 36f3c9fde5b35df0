#pragma once
#include "platform/core/component.h"
#include "platform/core/serializer.h"

namespace mw {

// The stored music and effects volumes, applied as the scene wakes, and the sound switches of the
// pause card: two faces each, one shown at a time, like the haptics switch.
class SoundSettings : public Component {
    MW_TYPE(SoundSettings)
public:
    static constexpr const char* kMusicKey = "MusicVolume";      // stored setting, percent
    static constexpr const char* kEffectsKey = "EffectsVolume";  // stored setting, percent
    static constexpr int kFullVolume = 100;                      // percent

    Ref<GameObject> musicOnButton, musicOffButton, effectsOnButton, effectsOffButton;
    int musicVolume = kFullVolume;    // percent; a stored value outside 0..100 is heard clamped
    int effectsVolume = kFullVolume;  // percent

    void Awake() override;
    // Switches the music off (true) or on (false) and stores it; bound to the two faces.
    void OffAndOnMusic(bool isOff);
    void OffAndOnEffects(bool isOff);

    template <class R>
    static void Reflect(R& r) {
        r.Field("musicOnButton", &SoundSettings::musicOnButton)
            .Field("musicOffButton", &SoundSettings::musicOffButton)
            .Field("effectsOnButton", &SoundSettings::effectsOnButton)
            .Field("effectsOffButton", &SoundSettings::effectsOffButton)
            .Field("musicVolume", &SoundSettings::musicVolume)
            .Field("effectsVolume", &SoundSettings::effectsVolume)
            .Method("OffAndOnMusic", &SoundSettings::OffAndOnMusic)
            .Method("OffAndOnEffects", &SoundSettings::OffAndOnEffects);
    }

private:
    void Apply();
};

}  // namespace mw
