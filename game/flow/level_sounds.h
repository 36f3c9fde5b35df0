#pragma once
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/serializer.h"

namespace mw {

// The level's verdict sounds: at the first verdict the music stops and the win or lose sting
// plays, also for a verdict reached before this component's first frame.
class LevelSounds : public Component {
    MW_TYPE(LevelSounds)
public:
    Ref<AudioSource> music;
    std::string winSound = "win";
    std::string loseSound = "lose";

    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("music", &LevelSounds::music).Field("winSound", &LevelSounds::winSound).Field("loseSound", &LevelSounds::loseSound);
    }

private:
    void Sting(const std::string& clip);
};

}  // namespace mw
