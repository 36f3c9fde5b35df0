#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/input_event.h"

namespace mw {

// What a run was given, frame by frame: the text file of --record and --replay.
//
//     monowheel-recording 1
//     seed 0
//     scene 2
//     store lvlNumber int 4   an entry of the save store as the run found it (a replay starts from these)
//     command skin 3          a console command of --exec or --script, run before the next frame
//     frame 0.0166666667      a frame of that many seconds; the lines up to the next frame fell in it
//     touch down 0 270 480    touch down|move|up FINGER X Y
//     mouse down 0 270 480    mouse down|up BUTTON X Y, mouse move X Y
//     key down LeftArrow      key down|up NAME
//     tilt 0 0.5 -1           the accelerometer, in g
//     text quit%0A            typed text; bytes up to ' ', '"', '%' and DEL as %XX
//     quit                    the window was closed (the run ended in this frame)
//     end 1                   the number of frames: a file without it was cut short
class InputRecording {
public:
    static constexpr int kVersion = 1;
    static constexpr const char* kMagic = "monowheel-recording";

    struct StoreEntry {
        std::string key, type, value;  // as `monowheel save set` takes them
    };

    struct Frame {
        std::vector<std::string> commandsBefore;
        double seconds = 0.0;
        std::vector<InputEvent> events;
        std::string text;
        bool quit = false;
    };

    // Thrown for a file that cannot be read or is not a whole recording; the message names the
    // file and the line.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static InputRecording Load(const std::string& path);
    static InputRecording Parse(const std::string& text, const std::string& name);

    // One line of the file, without its newline.
    static std::string HeaderLine();
    static std::string FrameLine(double seconds);
    static std::string EventLine(const InputEvent& event);
    static std::string TextLine(const std::string& text);
    static std::string StoreLine(const StoreEntry& entry);

    uint32_t seed = 0;
    int scene = 0;
    std::vector<StoreEntry> store;
    std::vector<Frame> frames;
};

}  // namespace mw
