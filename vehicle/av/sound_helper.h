#pragma once

namespace mw {

class GameObject;

// The game-wide sound switches.
class SoundHelper {
public:
    static constexpr bool SoundSupportSplitScreen = false;

    // Sound does not follow the time scale; kept for the callers that ask.
    static void ChangeSoundTimeScale(float timeScale);
    // Gives the object an audio listener when it has none.
    static void TryAddAudioListiner(GameObject& go);
};

}  // namespace mw
