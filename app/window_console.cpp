/*
 * Each Input phase takes the text typed in that frame, runs it byte by byte through a small
 * open/closed state machine, and rebuilds the draw list from the result. Typing edits line_,
 * Return moves it to the console and fills answer_, and opening or closing switches the keyboard
 * capture along with open_.
 */
#include "app/window_console.h"

#include <iostream>

#include "platform/core/console.h"
#include "platform/input/input_system.h"
#include "platform/render/screen.h"
#include "platform/ui/font.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_system.h"

namespace mw {
namespace {

constexpr float kTextPixels = 22.0f;
constexpr float kMarginPixels = 8.0f;
const Color kBarColor(0.05f, 0.06f, 0.08f, 0.85f);
const Color kPromptColor(1.0f, 1.0f, 1.0f, 1.0f);
const Color kAnswerColor(0.75f, 0.8f, 0.9f, 1.0f);

// Drops the last UTF-8 character.
void PopCharacter(std::string& text) {
    while (!text.empty()) {
        unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        // For a two-byte character C3 A9, A9 masks to 80 and the loop goes on; C3 masks to C0 and
        // ends it.
        if ((last & 0xC0) != 0x80) return;  // not a continuation byte: a whole character went
    }
}

void AddText(DrawList2D& list, const std::string& text, const Rect& rect, Color color) {
    UiSystem& ui = UiSystem::Get();
    const Font* font = ui.font(false);
    if (!font || text.empty()) return;
    std::vector<TextRun> runs = {TextRun{text, TextStyle{false, color, kTextPixels}}};
    for (const TextLayout::PlacedGlyph& glyph :
         TextLayout::Place(runs, {font, nullptr}, rect, TextAlignment::Left, false, 1.0f))
        list.AddRect(glyph.rect, glyph.color, font->texture(), glyph.uv);
}

}  // namespace

void WindowConsole::OnPhase(FramePhase phase, float /*deltaSeconds*/) {
    if (phase != FramePhase::Input) return;
    const std::string& typed = InputSystem::Get().inputString();
    // The frame that closes the console needs one more redraw, or the old bar would stay in the
    // list.
    bool wasOpen = open_;
    if (!typed.empty()) Type(typed);
    if (open_ || wasOpen) Redraw();
}

void WindowConsole::Type(const std::string& typed) {
    for (char c : typed) {
        // Bytes before the toggle are dropped and those after it in the same frame are kept, so
        // ab`skin opens the prompt holding skin.
        if (!open_) {
            if (c == kToggle) Open();
            continue;
        }
        if (c == kToggle || c == '\x1b') {
            Close();
        } else if (c == '\b') {
            PopCharacter(line_);
        } else if (c == '\n') {
            Run();
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            // The unsigned comparison lets UTF-8 bytes from 0x80 through; as signed chars they
            // would be negative and be dropped as control codes.
            line_ += c;
        }
    }
}

void WindowConsole::Open() {
    open_ = true;
    // Only the line is reset; the last answer shows again on reopening.
    line_.clear();
    InputSystem::Get().SetKeyboardCaptured(true);
}

void WindowConsole::Close() {
    open_ = false;
    InputSystem::Get().SetKeyboardCaptured(false);
}

void WindowConsole::Run() {
    if (line_.empty()) {
        Close();
        return;
    }
    // Empties the prompt before the command runs, keeping a copy for the answer and the log.
    std::string ran = std::exchange(line_, std::string());
    CommandResult result = Console::Get().Execute(ran);
    answer_ = result.ok ? (result.message.empty() ? "ok: " + ran : result.message) : "error: " + result.message;
    std::cout << "> " << ran << '\n' << answer_ << std::endl;
}

void WindowConsole::Redraw() {
    drawList_.Clear();
    if (!open_) return;
    float width = static_cast<float>(Screen::width());
    float lineHeight = kTextPixels * 1.4f;
    drawList_.AddRect(Rect(0, 0, width, 2 * lineHeight + 2 * kMarginPixels), kBarColor);
    // With 22-pixel text a line is 30.8 high, so the prompt sits at y 8, the answer at 38.8, and
    // the bar is 77.6 high.
    AddText(drawList_, answer_, Rect(kMarginPixels, kMarginPixels + lineHeight, width - 2 * kMarginPixels, lineHeight),
            kAnswerColor);
    AddText(drawList_, "> " + line_ + "_", Rect(kMarginPixels, kMarginPixels, width - 2 * kMarginPixels, lineHeight),
            kPromptColor);
}

}  // namespace mw
