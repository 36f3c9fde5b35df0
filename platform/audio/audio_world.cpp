/*
 * Keeps plain pointers to sources and listeners that it does not own, so each must be removed
 * before it is destroyed. In the Render phase it passes the listener's pose and then the sources'
 * settings to the mixer, which AudioSystem applies at EndOfFrame.
 */
#include "platform/audio/audio_world.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/transform.h"

namespace mw {

void AudioWorld::AddSource(AudioSource* source) { sources_.push_back(source); }

void AudioWorld::RemoveSource(AudioSource* source) { std::erase(sources_, source); }

void AudioWorld::AddListener(AudioListener* listener) { listeners_.push_back(listener); }

void AudioWorld::RemoveListener(AudioListener* listener) { std::erase(listeners_, listener); }

void AudioWorld::OnPhase(FramePhase phase, float /*deltaSeconds*/) {
    if (phase != FramePhase::Render) return;
    // Find, unlike Get, does not create a sound system.
    AudioSystem* system = AudioSystem::Find();
    AudioMixer* mixer = system ? system->mixer() : nullptr;
    if (!mixer) return;
    // Without a listener the default pose is sent.
    ListenerPose pose;
    if (AudioListener* ears = listener()) pose = {ears->transform()->position(), ears->transform()->rotation()};
    mixer->SetListener(pose);
    for (AudioSource* source : sources_) source->SendSettings(*mixer);
}

}  // namespace mw
