#pragma once
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/serializer.h"

namespace mw {

// What happens in a level that makes a sound.
enum class LevelSound { Shot, Hit, Kill, Coin, Multiplier, Hurt, Death, Splash };

// The level's sounds: at the first verdict the music stops and the win or lose sting plays, also
// for a verdict reached before this component's first frame; shots, hits, kills, coins, the
// multiplier and what befalls the rider (hurt, death, water) play their clips through Play.
class LevelSounds : public Component {
    MW_TYPE(LevelSounds)
public:
    Ref<AudioSource> music;
    std::string winSound = "win";
    std::string loseSound = "lose";
    std::string shotSound = "shot";
    std::string hitSound = "hit";
    std::string killSound = "kill";
    std::string coinSound = "coin";
    std::string multiplierSound = "multiplier";
    std::string hurtSound = "hurt";
    std::string deathSound = "explosion";
    std::string splashSound = "splash";

    // Plays the sound of the scene's LevelSounds; silent in a scene without one.
    static void Play(LevelSound sound);

    void Awake() override { instance_ = this; }
    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("music", &LevelSounds::music)
            .Field("winSound", &LevelSounds::winSound)
            .Field("loseSound", &LevelSounds::loseSound)
            .Field("shotSound", &LevelSounds::shotSound)
            .Field("hitSound", &LevelSounds::hitSound)
            .Field("killSound", &LevelSounds::killSound)
            .Field("coinSound", &LevelSounds::coinSound)
            .Field("multiplierSound", &LevelSounds::multiplierSound)
            .Field("hurtSound", &LevelSounds::hurtSound)
            .Field("deathSound", &LevelSounds::deathSound)
            .Field("splashSound", &LevelSounds::splashSound);
    }

private:
    void Sting(const std::string& clip);
    const std::string& ClipOf(LevelSound sound) const;

    static inline Ref<LevelSounds> instance_;
};

}  // namespace mw
