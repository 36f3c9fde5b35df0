#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "app/input_recording.h"
#include "platform/core/scene_world.h"

namespace mw {

class InputSystem;

// Writes what a run is given into a recording (see InputRecording): the commands of --exec and
// --script as they run, and each frame's length with the player's input that fell in it (the window's,
// or the autoplay bot's).
class InputRecorder : public EngineSystem {
public:
    // Throws std::runtime_error when the file cannot be written. The store is the save store's entries
    // as the run starts.
    InputRecorder(const std::string& path, uint32_t seed, int scene, const std::vector<InputRecording::StoreEntry>& store);

    void Listen(InputSystem& input);
    void RecordCommand(const std::string& command);
    void OnPhase(FramePhase phase, float deltaSeconds) override;
    int order() const override { return -2000; }  // before the window's events are pumped
    // Writes the closing line; false with the error logged when the file could not be written.
    bool Finish();

private:
    void Write(const std::string& line);

    std::string path_;
    std::ofstream out_;
    long frames_ = 0;
};

}  // namespace mw
