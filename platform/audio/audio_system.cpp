/*
 * Sets up the sound output once, in the constructor, and from then on device_, mixer_ and writer_
 * may each be null, which the other methods test for. Sources load clips by name through LoadClip
 * and start voices through Play, which hands them to the mixer. At the end of a frame OnPhase
 * applies the pending changes to the mixer and then renders. With a loopback device that pulls the
 * frame's share of samples into block_ and on to the WAV writer; with a real device block_ stays
 * empty.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "platform/audio/audio_clip.h"
#include "platform/audio/wav_reader.h"
#include "platform/audio/wav_writer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace mw {

namespace {

// Clip names are file names inside the sounds folder, never paths.
bool IsClipName(const std::string& name) {
    if (name.empty()) return false;
    // The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte can be.
    // Refusing '.' and '/' keeps ClipPath inside the sounds folder.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

std::string ClipPath(const std::string& name) {
    return Engine::Current().resources().assetDir() + "/sounds/" + name + ".wav";
}

}  // namespace

AudioSystem::AudioSystem(AudioConfig config)
    : config_(std::move(config)),
      rng_(config_.seed.value_or(Engine::HasCurrent() ? Engine::Current().config().seed : 0u)) {
    OpenOutput();
}

AudioSystem::~AudioSystem() {
    // The mixer is built on *device_, so it goes while the device still exists.
    mixer_.reset();
    if (writer_) writer_->Close();
}

void AudioSystem::OpenOutput() {
    std::string whyNot;
    if (config_.speakers && config_.outFile.empty()) {
        device_ = AudioDevice::OpenSpeakers(whyNot);
        if (!device_) Log::Info("sound: " + whyNot + "; the game runs silent");
    }
    // Also reached when the speakers failed to open, so the mix then still advances, unheard. Only
    // a requested out file turns a missing loopback into an exception.
    if (!device_) {
        std::string whyNoLoopback;
        device_ = AudioDevice::OpenLoopback(config_.sampleRate, whyNoLoopback);
        if (!device_ && !config_.outFile.empty())
            throw std::runtime_error(config_.outFile + ": no sound can be rendered (" + whyNoLoopback + ")");
        // whyNot is empty unless the speakers failed, so the silence is logged once, not twice.
        if (!device_ && whyNot.empty()) Log::Info("sound: " + whyNoLoopback + "; the game runs silent");
    }
    if (!device_) return;
    mixer_ = std::make_unique<AudioMixer>(*device_, config_.mixLoops);
    // The file takes the rate the device reports, not the configured one, as the rendered frames
    // are counted at that rate too.
    if (!config_.outFile.empty())
        writer_ = std::make_unique<WavWriter>(config_.outFile, AudioDevice::kChannels, device_->sampleRate());
}

AudioSystem* AudioSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<AudioSystem>() : nullptr;
}

AudioSystem& AudioSystem::Get() { return Engine::Current().GetOrAddSystem<AudioSystem>(); }

std::string AudioSystem::outputKind() const {
    if (!device_) return "none";
    return device_->output() == AudioOutput::Device ? "device" : "loopback";
}

bool AudioSystem::HasClipFile(const std::string& name) const {
    // Tells only that the file opens; LoadClip can still return null when its contents cannot be
    // read.
    return IsClipName(name) && std::ifstream(ClipPath(name)).good();
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& name) {
    if (auto cached = clips_.find(name); cached != clips_.end()) return cached->second;
    std::shared_ptr<AudioClip> clip;
    if (!IsClipName(name)) {
        Log::Warning("sound: '" + name + "' is not a clip name (letters, digits, '_' and '-')");
    } else {
        try {
            WavContents wav = WavReader::Read(ClipPath(name));
            clip = AudioClip::FromInterleaved(std::move(wav.samples), wav.channels, wav.sampleRate, name);
        } catch (const std::exception& e) {
            Log::Warning(Log::Cat("sound: clip '", name, "': ", e.what()));
        }
    }
    // A failure is stored as null as well, so the next request finds it above and neither reads
    // the file nor warns again.
    clips_[name] = clip;
    return clip;
}

VoiceId AudioSystem::Play(std::shared_ptr<AudioClip> clip, const VoiceSettings& settings, uint64_t owner,
                          float volumeScale, float pitchFactor) {
    if (!clip) return 0;
    // Counted even without a mixer, and before the move below empties the pointer.
    ++played_[clip->name()];
    return mixer_ ? mixer_->Start(std::move(clip), settings, owner, volumeScale, pitchFactor) : 0;
}

float AudioSystem::RandomPitch(float low, float high) {
    // Equal, reversed or NaN bounds give low and draw no random number, so such calls leave the
    // sequence as it was.
    if (!(low < high)) return low;
    return low + (high - low) * rng_.NextFloat01();
}

void AudioSystem::SetVolume(AudioChannel channel, float volume) {
    // The finite test comes first, so NaN and both infinities give 0, while 1.5 gives 1.
    float v = std::isfinite(volume) ? std::fmax(0.0f, std::fmin(1.0f, volume)) : 0.0f;
    volumes_[static_cast<int>(channel)] = v;
    if (mixer_) mixer_->SetChannelVolume(channel, v);
}

std::vector<std::string> AudioSystem::PlayingClips() const {
    return mixer_ ? mixer_->PlayingClips() : std::vector<std::string>{};
}

void AudioSystem::OnPhase(FramePhase phase, float /*deltaSeconds*/) {
    if (phase != FramePhase::EndOfFrame || !mixer_) return;
    // Apply comes before Render so that this frame's block already has the changes.
    mixer_->Apply();
    Render(Engine::Current().clock().unscaledDeltaTime);
}

void AudioSystem::Render(double seconds) {
    int frames = 0;
    if (device_ && device_->output() == AudioOutput::Loopback && seconds > 0.0) {
        renderedSeconds_ += seconds;
        // Rounds the running total, not each frame, so rounding errors don't add up. At 44100 Hz,
        // frames of 1/128 s are 344.53 samples long and give blocks of 345, 344, 345, 344: 1378 in
        // all, where rounding each alone would give 1380.
        int64_t target = std::llround(renderedSeconds_ * device_->sampleRate());
        frames = static_cast<int>(target - renderedFrames_);
        if (frames > 0) renderedFrames_ = target;
    }
    if (frames <= 0) {
        block_.clear();
        return;
    }
    // Not cleared first: the library writes every sample of the block.
    block_.resize(static_cast<size_t>(frames) * AudioDevice::kChannels);
    // A failed render becomes silence of the same length, which keeps the file in step with the
    // clock.
    if (!device_->Render(block_.data(), frames)) std::fill(block_.begin(), block_.end(), 0.0f);
    if (writer_) writer_->Write(block_.data(), frames);
}

}  // namespace mw
