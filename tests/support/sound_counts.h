#pragma once
// What the sound system has played and is playing, by clip name, for tests.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"

namespace mw::test {

// Voices started with the clip since the system was made.
inline int PlayedCount(const AudioSystem& sound, const std::string& clip) {
    auto found = sound.playedCounts().find(clip);
    return found == sound.playedCounts().end() ? 0 : found->second;
}

inline bool IsPlaying(const AudioSystem& sound, const std::string& clip) {
    std::vector<std::string> playing = sound.PlayingClips();
    return std::find(playing.begin(), playing.end(), clip) != playing.end();
}

}  // namespace mw::test
