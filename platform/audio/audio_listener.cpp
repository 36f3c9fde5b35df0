/*
 * Registers the listener with its scene's AudioWorld while it is enabled and removes it on
 * disable.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_world.h"
#include "platform/core/scene.h"

namespace mw {

MW_REGISTER_TYPE(AudioListener);

void AudioListener::OnEnable() { gameObject()->scene()->GetWorld<AudioWorld>().AddListener(this); }

void AudioListener::OnDisable() { gameObject()->scene()->GetWorld<AudioWorld>().RemoveListener(this); }

}  // namespace mw
