// Console commands and the run report's "sound" field.
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/run_report.h"

namespace mw {
namespace {

constexpr int kToneSampleRate = 44100;  // Hz
// Bounds the memory too: 60 s at 44100 Hz is 2,646,000 mono floats. The error text in SoundCommand
// spells out 60 and has to change along with it.
constexpr float kToneSeconds = 60.0f;  // longest tone, s

// Writes out on success alone, so a caller's default survives a failed parse.
bool ParseNumber(const std::string& text, float low, float high, float& out) {
    std::optional<double> value = Console::ParseNumber(text, low, high);
    if (value) out = static_cast<float>(*value);
    return value.has_value();
}

// Builds one line of text. The device is dereferenced only when the output kind is "device"; other
// kinds print no device name.
std::string Status(AudioSystem& system) {
    std::string line = "output " + system.outputKind();
    if (system.outputKind() == "device") line += " (" + system.device()->name() + ")";
    if (!system.outFile().empty()) line += " to " + system.outFile();
    line += Log::Cat("; music ", system.volume(AudioChannel::Music), ", effects ", system.volume(AudioChannel::Effects),
                     "; playing:");
    std::vector<std::string> playing = system.PlayingClips();
    if (playing.empty()) line += " nothing";
    for (const std::string& name : playing) line += " " + name;
    return line;
}

// A sine at full scale; a clean signal to look for in an --audio-out file.
std::shared_ptr<AudioClip> Tone(float hertz, float seconds) {
    // Rounds to whole samples: the shortest accepted tone, 0.001 s, is 44.1 samples and becomes
    // 44, so the clip is not empty.
    std::vector<float> samples(static_cast<size_t>(std::lround(seconds * kToneSampleRate)));
    // The phase comes from the index in double precision instead of a running sum, so rounding
    // errors don't build up over a long tone. At 441 Hz one period is 100 samples.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(std::sin(2.0 * M_PI * hertz * static_cast<double>(i) / kToneSampleRate));
    // The frequency goes into the clip name because playing clips are listed by name.
    return AudioClip::FromSamples(std::move(samples), kToneSampleRate, Log::Cat("tone_", hertz));
}

// Picks the action by the first word together with the argument count, so a known word with too
// few or too many arguments ends at the usage text. The engine check comes before the audio system
// is asked for.
CommandResult SoundCommand(const std::vector<std::string>& args) {
    if (!Engine::HasCurrent()) return CommandResult::Fail("sound: no engine running");
    AudioSystem& system = AudioSystem::Get();
    if (args.empty()) return CommandResult::Ok(Status(system));
    const std::string& what = args[0];
    // Full volume when the optional last argument is left out.
    float volume = 1.0f;
    if (what == "play" && (args.size() == 2 || args.size() == 3)) {
        if (args.size() == 3 && !ParseNumber(args[2], 0.0f, 1.0f, volume))
            return CommandResult::Fail("sound play: volume '" + args[2] + "' is not a number from 0 to 1");
        // Checked here so that a mistyped name fails the command; the play call below gives it no
        // result to report.
        if (!system.HasClipFile(args[1]))
            return CommandResult::Fail("sound play: no clip '" + args[1] + "' (assets/sounds/NAME.wav)");
        Audio::PlayOneShot(args[1], std::nullopt, volume);
        return CommandResult::Ok();
    }
    if (what == "tone" && (args.size() == 3 || args.size() == 4)) {
        float hertz = 0.0f, seconds = 0.0f;
        if (!ParseNumber(args[1], 1.0f, 20000.0f, hertz))
            return CommandResult::Fail("sound tone: frequency '" + args[1] + "' is not 1 to 20000 Hz");
        if (!ParseNumber(args[2], 0.001f, kToneSeconds, seconds))
            return CommandResult::Fail("sound tone: length '" + args[2] + "' is not 0.001 to 60 seconds");
        if (args.size() == 4 && !ParseNumber(args[3], 0.0f, 1.0f, volume))
            return CommandResult::Fail("sound tone: volume '" + args[3] + "' is not a number from 0 to 1");
        // The defaults do the rest: spatialBlend 0 makes the tone 2D, and the channel is Effects.
        VoiceSettings settings;
        settings.volume = volume;
        // Owner 0 belongs to no AudioSource, since their numbers start at 1, so no source's
        // settings, pause or stop reach this tone.
        system.Play(Tone(hertz, seconds), settings, 0);
        return CommandResult::Ok();
    }
    if (what == "volume" && args.size() == 3 && (args[1] == "music" || args[1] == "effects")) {
        if (!ParseNumber(args[2], 0.0f, 1.0f, volume))
            return CommandResult::Fail("sound volume: '" + args[2] + "' is not a number from 0 to 1");
        // The condition above let through just two names, so whatever is not music is effects.
        system.SetVolume(args[1] == "music" ? AudioChannel::Music : AudioChannel::Effects, volume);
        return CommandResult::Ok();
    }
    return CommandResult::Fail(
        "usage: sound | sound play CLIP [VOLUME] | sound tone HZ SECONDS [VOLUME] | sound volume music|effects V");
}

// Without an audio system the field is JSON null, which a reader can tell from a system that has
// played nothing.
nlohmann::json SoundReport() {
    AudioSystem* system = AudioSystem::Find();
    if (!system) return nullptr;
    nlohmann::json played = nlohmann::json::object();
    for (const auto& [name, count] : system->playedCounts()) played[name] = count;
    // The device key is present for other outputs as well, with an empty name, so the object keeps
    // the same keys.
    return {{"output", system->outputKind()},
            {"device", system->outputKind() == "device" ? system->device()->name() : ""},
            {"audio_out", system->outFile()},
            {"music_volume", system->volume(AudioChannel::Music)},
            {"effects_volume", system->volume(AudioChannel::Effects)},
            {"played", played},
            {"playing", system->PlayingClips()}};
}

}  // namespace

MW_CONSOLE_COMMAND("sound",
                   "sound [play CLIP [VOLUME] | tone HZ SECONDS [VOLUME] | volume music|effects V]: the sound output "
                   "and what sounds; plays a clip or a sine tone once (2D, effects); sets a channel's volume (0 to 1)",
                   SoundCommand);
MW_REPORT_FIELD("sound", SoundReport);

}  // namespace mw
