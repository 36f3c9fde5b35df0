/*
 * Plays clips as voices, each a slot in voices_ that borrows an OpenAL source. Start uploads the
 * clip's samples if needed, takes a slot and pushes the first settings; Apply then runs once a
 * frame to free finished voices, copy in their owners' latest settings and push the changes. Gain
 * and direction are computed here by Place, and the library just pans and mixes the result.
 * Sources are recycled through spareSources_, and buffers last as long as their clip. The device
 * must outlive the mixer.
 */
#include "platform/audio/audio_mixer.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/pcm.h"
#include "platform/core/log.h"
#include "platform/math/mathf.h"

namespace mw {

namespace {

constexpr float kMaxPitch = 10.0f;           // the library's own ceiling
constexpr float kNearestDistance = 0.01f;    // m, a smaller minDistance is taken as this

// NaN and both infinities become 0, so a broken value silences a voice instead of reaching the
// library.
float Finite01(float v) { return std::isfinite(v) ? Mathf::Clamp01(v) : 0.0f; }

// The low half is the slot index plus one, so no id equals 0, and the high half is the generation.
// Slot 2 in generation 5 gives 0x500000003.
VoiceId MakeId(size_t index, uint32_t generation) { return (uint64_t(generation) << 32) | uint64_t(index + 1); }

bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

AudioMixer::AudioMixer(AudioDevice& device, bool mixLoops) : device_(device), mixLoops_(mixLoops) {}

// Free moves the sources of live voices to the spare list, so one call deletes them all. Buffers
// go last, because a buffer still attached to a source can't be deleted.
AudioMixer::~AudioMixer() {
    device_.MakeCurrent();
    for (Voice& voice : voices_)
        if (voice.used) Free(voice);
    if (!spareSources_.empty()) alDeleteSources(static_cast<ALsizei>(spareSources_.size()), spareSources_.data());
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
}

// With distances 1 and 500, a voice 4 m away gets 0.25 and one 1000 m away gets 1/500 = 0.002. A
// maximum below the minimum is raised to it, which std::clamp needs, and a distance that is not
// finite counts as the farthest.
float AudioMixer::SpatialGain(float distance, float minDistance, float maxDistance) {
    float nearest = std::isfinite(minDistance) ? std::max(minDistance, kNearestDistance) : kNearestDistance;
    float farthest = std::isfinite(maxDistance) ? std::max(maxDistance, nearest) : nearest;
    if (!std::isfinite(distance)) distance = farthest;
    return nearest / std::clamp(distance, nearest, farthest);
}

VoicePlacement AudioMixer::Place(const VoiceSettings& settings, float volumeScale, const ListenerPose& listener) {
    VoicePlacement placement;
    float blend = Finite01(settings.spatialBlend);
    // The scale may exceed 1 and lift a quiet voice, but the product is capped: 0.5 times 4 gives
    // 1.
    float volume = Finite01(Finite01(settings.volume) * (std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f));
    // A 2D voice ignores the listener and keeps the default direction, straight ahead.
    if (blend <= 0.0f) {
        placement.gain = volume;
        return placement;
    }
    // Turns the world offset into the listener's own axes, as the sources are listener-relative.
    Vector3 relative = Quaternion::Inverse(listener.rotation) * (settings.position - listener.position);
    float distance = relative.magnitude();
    float spatial = SpatialGain(distance, settings.minDistance, settings.maxDistance);
    // Blends between no falloff and full falloff: blend 0.5 with a spatial gain of 0.25 gives
    // 0.625 of the volume.
    placement.gain = volume * Mathf::Lerp(1.0f, spatial, blend);
    // A voice at the listener's own position has no direction, so it is placed in front and the
    // division by near zero is avoided.
    Vector3 toward = distance > 1e-4f ? relative / distance : Vector3::forward();
    Vector3 pan = Vector3::forward() * (1.0f - blend) + toward * blend;
    // The two parts can cancel: directly behind at blend 0.5 they sum to zero, which can't be
    // normalized.
    placement.direction = pan.magnitude() > 1e-3f ? pan.normalized() : Vector3::forward();
    return placement;
}

// Gives null for 0, for an index out of range and for an id whose slot has since been freed or
// reused, so callers may keep old ids. The pointer is good until voices_ grows.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    size_t index = static_cast<size_t>(id & 0xFFFFFFFFu);
    if (index == 0 || index > voices_.size()) return nullptr;
    Voice& voice = voices_[index - 1];
    return voice.used && voice.generation == static_cast<uint32_t>(id >> 32) ? &voice : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const { return const_cast<AudioMixer*>(this)->Find(id); }

// Uploads a clip once and finds it by id afterwards. The cache holds a weak reference, so it does
// not keep the clip alive. The caller has made the context current.
unsigned AudioMixer::BufferOf(const std::shared_ptr<AudioClip>& clip) {
    auto found = buffers_.find(clip->id());
    if (found != buffers_.end()) return found->second.name;
    std::vector<int16_t> pcm(clip->data().size());
    std::transform(clip->data().begin(), clip->data().end(), pcm.begin(), ToPcm16);
    ALuint name = 0;
    alGenBuffers(1, &name);
    alBufferData(name, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
    // A failed upload is not cached, so the next Start of this clip tries again.
    if (alGetError() != AL_NO_ERROR) {
        if (name) alDeleteBuffers(1, &name);
        Log::Warning("sound: clip '" + clip->name() + "' could not be handed to the sound library");
        return 0;
    }
    buffers_[clip->id()] = Buffer{name, clip};
    return name;
}

// A free slot with a library source, or -1; past kMaxVoices the oldest one-shot is stopped for it.
int AudioMixer::FreeSlot() {
    int used = 0;
    int slot = -1;
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].used)
            ++used;
        else if (slot < 0)
            slot = static_cast<int>(i);
    }
    if (used >= kMaxVoices) {
        Voice* oldest = nullptr;
        // Loops are exempt, since they would not come back by themselves; if loops fill all the
        // voices, no slot is given.
        for (Voice& voice : voices_)
            if (!voice.settings.loop && (!oldest || voice.order < oldest->order)) oldest = &voice;
        if (!oldest) return -1;
        Free(*oldest);
        slot = static_cast<int>(oldest - voices_.data());
    }
    if (slot < 0) {
        // May move the whole vector, so no Voice reference may be held across a call to FreeSlot.
        voices_.emplace_back();
        slot = static_cast<int>(voices_.size() - 1);
    }
    Voice& voice = voices_[slot];
    if (spareSources_.empty()) {
        ALuint source = 0;
        // Clears any earlier error, so the check below concerns alGenSources alone.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR || source == 0) return -1;
        // Positions are then relative to the listener, matching what Place computes. Set once per
        // source; recycling leaves it in place.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        voice.source = source;
    } else {
        voice.source = spareSources_.back();
        spareSources_.pop_back();
    }
    return slot;
}

VoiceId AudioMixer::Start(std::shared_ptr<AudioClip> clip, const VoiceSettings& settings, uint64_t owner,
                          float volumeScale, float pitchFactor) {
    if (!clip || clip->samples() == 0) return 0;
    device_.MakeCurrent();
    unsigned buffer = BufferOf(clip);
    if (!buffer) return 0;
    int slot = FreeSlot();
    if (slot < 0) {
        if (!warnedFull_) Log::Warning("sound: every voice is taken; '" + clip->name() + "' and later sounds are dropped");
        warnedFull_ = true;
        return 0;
    }
    Voice& voice = voices_[slot];
    unsigned source = voice.source;
    // The source and generation are carried across the reset. A new generation makes ids of the
    // slot's earlier voices stale, and the reset sent values of -1 force the first Push to send
    // gain, pitch and looping.
    uint32_t generation = voice.generation + 1;
    voice = Voice{};
    voice.generation = generation;
    voice.used = true;
    voice.source = source;
    voice.clip = std::move(clip);
    voice.owner = owner;
    voice.settings = settings;
    voice.volumeScale = volumeScale;
    voice.pitchFactor = pitchFactor;
    voice.order = nextOrder_++;
    // The buffer has to be attached before Push, which may start the source.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    Push(voice);
    return MakeId(static_cast<size_t>(slot), generation);
}

// Detaching the buffer lets it be deleted later, and releasing the clip lets its weak reference
// expire. The slot keeps its generation for the next Start.
void AudioMixer::Free(Voice& voice) {
    alSourceRewind(voice.source);  // stopped, in the initial state a reused source starts from
    alSourcei(voice.source, AL_BUFFER, 0);
    spareSources_.push_back(voice.source);
    voice.source = 0;
    voice.used = false;
    voice.clip.reset();
}

void AudioMixer::Stop(VoiceId id) {
    if (Voice* voice = Find(id)) {
        device_.MakeCurrent();
        Free(*voice);
    }
}

void AudioMixer::StopOwnedBy(uint64_t owner) {
    device_.MakeCurrent();
    for (Voice& voice : voices_)
        if (voice.used && voice.owner == owner) Free(voice);
}

// Pushes at once instead of waiting for Apply. Voices started later begin unpaused.
void AudioMixer::SetPausedOwnedBy(uint64_t owner, bool paused) {
    device_.MakeCurrent();
    for (Voice& voice : voices_) {
        if (!voice.used || voice.owner != owner) continue;
        voice.paused = paused;
        Push(voice);
    }
}

// Without the erase, settings of destroyed sources would pile up in the map.
void AudioMixer::ForgetOwner(uint64_t owner) {
    StopOwnedBy(owner);
    ownerSettings_.erase(owner);
}

bool AudioMixer::IsActive(VoiceId id) const { return Find(id) != nullptr; }

bool AudioMixer::IsPaused(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice && voice->paused;
}

// Heard from the next Push of each voice, normally at the next Apply.
void AudioMixer::SetChannelVolume(AudioChannel channel, float volume) {
    channelVolumes_[static_cast<int>(channel)] = Finite01(volume);
}

// Sends what changed to the library and starts, holds or resumes the source.
void AudioMixer::Push(Voice& voice) {
    VoicePlacement placement = Place(voice.settings, voice.volumeScale, listener_);
    float gain = placement.gain * channelVolume(voice.settings.channel);
    float pitch = voice.settings.pitch * voice.pitchFactor;
    // Written as a negation so that a NaN pitch holds the voice too, as do zero and negative
    // rates.
    voice.held = !(pitch > kSilentPitch);
    pitch = std::clamp(voice.held ? 1.0f : pitch, kSilentPitch, kMaxPitch);
    if (gain != voice.sentGain) alSourcef(voice.source, AL_GAIN, voice.sentGain = gain);
    if (pitch != voice.sentPitch) alSourcef(voice.source, AL_PITCH, voice.sentPitch = pitch);
    if (!Same(placement.direction, voice.sentDirection)) {
        voice.sentDirection = placement.direction;
        // The library is right-handed with -z forward.
        alSource3f(voice.source, AL_POSITION, placement.direction.x, placement.direction.y, -placement.direction.z);
    }
    int loop = voice.settings.loop ? 1 : 0;
    if (loop != voice.sentLoop) alSourcei(voice.source, AL_LOOPING, voice.sentLoop = loop);
    // The library's own state decides what to do, so pushing repeatedly does not restart a playing
    // source.
    ALint state = AL_INITIAL;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    bool mixed = Mixed(voice);
    // A stopped source is left out on purpose: it has finished, and playing it would repeat the
    // sound before Apply frees it. Pausing keeps the position for a later resume.
    if (mixed && (state == AL_INITIAL || state == AL_PAUSED)) alSourcePlay(voice.source);
    if (!mixed && state == AL_PLAYING) alSourcePause(voice.source);
}

// An unmixed loop that was not started stays in the initial state, so Apply does not take it for
// finished.
bool AudioMixer::Mixed(const Voice& voice) const {
    return !voice.paused && !voice.held && (mixLoops_ || !voice.settings.loop);
}

void AudioMixer::Apply() {
    device_.MakeCurrent();
    for (Voice& voice : voices_) {
        if (!voice.used) continue;
        ALint state = AL_INITIAL;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            Free(voice);
            continue;
        }
        // Voices of owner 0 keep the settings they started with. Other voices take their owner's,
        // while volumeScale and pitchFactor stay their own.
        if (voice.owner != 0)
            if (auto owner = ownerSettings_.find(voice.owner); owner != ownerSettings_.end())
                voice.settings = owner->second;
        Push(voice);
    }
    // Runs after the loop, so a clip whose last reference was a voice freed just now loses its
    // buffer in the same frame.
    DropUnusedBuffers();
}

void AudioMixer::DropUnusedBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.name);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<std::string> AudioMixer::PlayingClips() const {
    std::vector<std::string> names;
    for (const Voice& voice : voices_)
        if (voice.used && !voice.paused && !voice.held) names.push_back(voice.clip->name());
    return names;
}

int AudioMixer::activeVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.used; }));
}

}  // namespace mw
