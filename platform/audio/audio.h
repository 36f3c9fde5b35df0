#pragma once
#include <optional>
#include <string>

#include "platform/audio/audio_channel.h"
#include "platform/math/vector3.h"

namespace mw {

// Sound for game code that has no source of its own.
class Audio {
public:
    // Without a position the clip plays 2D; with one it plays 3D at that point, full volume
    // within kOneShotMinDistance of the listener. Played on the effects channel; a missing
    // clip is warned of once and skipped.
    static void PlayOneShot(const std::string& clip, std::optional<Vector3> position = std::nullopt,
                            float volume = 1.0f);
    // 0..1; every voice of the channel follows at once.
    static void SetVolume(AudioChannel channel, float volume);
    static float GetVolume(AudioChannel channel);

    static constexpr float kOneShotMinDistance = 10.0f;   // m
    static constexpr float kOneShotMaxDistance = 100.0f;  // m
};

}  // namespace mw
