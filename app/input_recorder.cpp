/*
 * Streams a run into a text file line by line: the constructor writes the header, seed, scene and
 * store entries, then each Input phase opens a frame, and the input tapped after it belongs to
 * that frame. Finish ends the file with the frame count, which the parser compares with the frames
 * it has read.
 */
#include "app/input_recorder.h"

#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"

namespace mw {

InputRecorder::InputRecorder(const std::string& path, uint32_t seed, int scene,
                             const std::vector<InputRecording::StoreEntry>& store)
    : path_(path), out_(path) {
    if (!out_) throw std::runtime_error(path + ": cannot be written");
    Write(InputRecording::HeaderLine());
    Write("seed " + std::to_string(seed));
    Write("scene " + std::to_string(scene));
    for (const InputRecording::StoreEntry& entry : store) Write(InputRecording::StoreLine(entry));
}

void InputRecorder::Listen(InputSystem& input) {
    // Both callbacks hold this, so the recorder must outlive any input they may be called for.
    input.TapPlayerInput([this](const InputEvent& event) { Write(InputRecording::EventLine(event)); },
                         [this](const std::string& text) { Write(InputRecording::TextLine(text)); });
}

void InputRecorder::RecordCommand(const std::string& command) { Write("command " + command); }

void InputRecorder::OnPhase(FramePhase phase, float /*deltaSeconds*/) {
    Engine& engine = Engine::Current();
    if (phase == FramePhase::Input) {
        Write(InputRecording::FrameLine(engine.clock().frameSeconds));
        ++frames_;
    } else if (phase == FramePhase::EndOfFrame && engine.quitRequested()) {
        Write("quit");
    }
}

bool InputRecorder::Finish() {
    Write("end " + std::to_string(frames_));
    // Stream errors stick, so the test after closing also covers the earlier writes.
    out_.close();
    if (out_) return true;
    Log::Error("--record " + path_ + ": could not be written");
    return false;
}

void InputRecorder::Write(const std::string& line) { out_ << line << '\n'; }

}  // namespace mw
