#pragma once
#include <string>

#include "platform/core/scene_world.h"
#include "platform/render/draw_list_2d.h"

namespace mw {

// The developer console of a window: the ` key opens a one-line prompt at the bottom of the
// screen that runs the same commands as --exec. Return runs the line (its answer shows above the
// prompt and on standard output), Escape or ` closes it. While it is open it has the keyboard,
// so typing never rides, pauses or steers.
class WindowConsole : public EngineSystem {
public:
    static constexpr char kToggle = '`';

    void OnPhase(FramePhase phase, float deltaSeconds) override;
    int order() const override { return -50; }  // after the input system, before the widgets

    bool isOpen() const { return open_; }
    const std::string& line() const { return line_; }
    const std::string& answer() const { return answer_; }
    const DrawList2D& drawList() const { return drawList_; }

private:
    void Type(const std::string& typed);
    void Open();
    void Close();
    void Run();
    void Redraw();

    bool open_ = false;
    std::string line_;
    std::string answer_;
    DrawList2D drawList_;
};

}  // namespace mw
