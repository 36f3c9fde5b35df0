/*
 * Turns a scene component's fields into mixer voices. Play and PlayOneShot pass the current
 * settings to the audio system under this source's owner number, and SendSettings repeats them so
 * that playing voices follow later changes. Stop and the pause calls reach all voices of that
 * owner, while voice_ remembers just the one from Play.
 */
#include "platform/audio/audio_source.h"

#include <atomic>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_world.h"
#include "platform/core/scene.h"
#include "platform/core/serializer.h"
#include "platform/core/transform.h"

namespace mw {

MW_REGISTER_TYPE(AudioSource);

namespace {
// Starts at 1 because the mixer treats owner 0 as having no source.
std::atomic<uint64_t> nextOwner{1};
}

AudioSource::AudioSource() : owner_(nextOwner++) {}

AudioSource::~AudioSource() { Release(); }

// Null before the first play, which makes Stop, Pause and Release harmless on a source that has
// made no sound.
AudioMixer* AudioSource::Mixer() const { return system_ ? system_->mixer() : nullptr; }

// Runs from OnDestroy and again from the destructor; the second pass finds nothing left to forget.
void AudioSource::Release() {
    if (AudioMixer* mixer = Mixer()) mixer->ForgetOwner(owner_);
    voice_ = 0;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> newClip) {
    loaded_ = std::move(newClip);
    // Both names are set alike so that audioClip() keeps this clip instead of loading a file by
    // its name, which a clip made from samples may not have.
    loadedName_ = clip = loaded_ ? loaded_->name() : std::string();
}

std::shared_ptr<AudioClip> AudioSource::audioClip() {
    // Changing the clip field takes effect here, at the next request. The name is recorded before
    // loading, so a failed load is not retried until the name changes.
    if (clip != loadedName_) {
        loadedName_ = clip;
        loaded_ = clip.empty() ? nullptr : AudioClip::Load(clip);
    }
    return loaded_;
}

VoiceSettings AudioSource::CurrentSettings() const {
    VoiceSettings settings;
    settings.volume = volume;
    settings.pitch = pitch;
    settings.loop = loop;
    settings.spatialBlend = spatialBlend;
    settings.minDistance = minDistance;
    settings.maxDistance = maxDistance;
    settings.position = transform()->position();
    settings.channel = channel;
    return settings;
}

void AudioSource::SendSettings(AudioMixer& mixer) {
    if (system_) mixer.SetOwnerSettings(owner_, CurrentSettings());
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    std::shared_ptr<AudioClip> played = audioClip();
    system_ = &AudioSystem::Get();
    // Cuts off the previous Play but leaves this source's one-shots running.
    if (AudioMixer* mixer = Mixer()) mixer->Stop(voice_);
    // The random pitch is drawn once per play and multiplies the source's pitch for that voice.
    voice_ = system_->Play(played, CurrentSettings(), owner_, 1.0f, system_->RandomPitch(randomPitch.x, randomPitch.y));
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    PlayOneShot(AudioClip::Load(clipName), volumeScale);
}

// The voice id is not kept, so one-shots overlap freely and isPlaying() does not count them.
void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    system_ = &AudioSystem::Get();
    system_->Play(std::move(oneShot), CurrentSettings(), owner_, volumeScale,
                  system_->RandomPitch(randomPitch.x, randomPitch.y));
}

void AudioSource::Stop() {
    if (AudioMixer* mixer = Mixer()) mixer->StopOwnedBy(owner_);
    voice_ = 0;
}

void AudioSource::Pause() {
    if (AudioMixer* mixer = Mixer()) mixer->SetPausedOwnedBy(owner_, true);
}

void AudioSource::UnPause() {
    if (AudioMixer* mixer = Mixer()) mixer->SetPausedOwnedBy(owner_, false);
}

// A voice held by a very low pitch still counts as playing.
bool AudioSource::isPlaying() const {
    AudioMixer* mixer = Mixer();
    return mixer && mixer->IsActive(voice_) && !mixer->IsPaused(voice_);
}

void AudioSource::OnEnable() {
    gameObject()->scene()->GetWorld<AudioWorld>().AddSource(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Silences the source but leaves its owner settings in the mixer; Release removes those.
    Stop();
    gameObject()->scene()->GetWorld<AudioWorld>().RemoveSource(this);
}

void AudioSource::OnDestroy() { Release(); }

}  // namespace mw
