/*
 * Splits marked-up text into runs that each carry one resolved style. Parse scans for tags,
 * ApplyTag changes a copy of the current style, and the text gathered so far is flushed as a run
 * before the new style takes over. Each tag kind keeps its own stack of replaced values, so a
 * closing tag restores what was in force before its opener, even when tags of different kinds
 * overlap.
 */
#include "platform/ui/rich_text.h"

#include <array>
#include <charconv>
#include <utility>

namespace mw {
namespace {

struct NamedColor {
    const char* name;
    Color color;
};

constexpr std::array kNamedColors{
    NamedColor{"black", Color::black()},
    NamedColor{"blue", Color::blue()},
    NamedColor{"green", Color::green()},
    NamedColor{"orange", Color::FromBytes(255, 128, 0)},
    NamedColor{"purple", Color::FromBytes(160, 32, 240)},
    NamedColor{"red", Color::red()},
    NamedColor{"white", Color::white()},
    NamedColor{"yellow", Color::FromBytes(255, 255, 0)},
    NamedColor{"grey", Color::gray()},
    NamedColor{"gray", Color::gray()},
};

// The style stack of an open tag kind.
struct Stacks {
    // Separate stacks let kinds overlap: in <b><color=red>x</b>y</color> the y is still red but no
    // longer bold.
    std::vector<bool> bold, italic;
    std::vector<Color> color;
    std::vector<float> size;
};

// The number must use up the whole value and be positive, so "24px", "0" and "-5" are refused.
bool ParseSize(const std::string& value, float& out) {
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), out);
    return error == std::errc() && end == value.data() + value.size() && out > 0.0f;
}

template <class T>
void Close(std::vector<T>& stack, T& current) {
    // A closer without an opener changes nothing, yet its caller still reports a known tag, so it
    // vanishes from the text.
    if (stack.empty()) return;
    current = stack.back();
    stack.pop_back();
}

// Applies the tag body (between '<' and '>') to the style; false when it is not a known, well-formed tag.
bool ApplyTag(const std::string& tag, TextStyle& style, bool& italic, Stacks& stacks) {
    // The comma expression saves the old value before overwriting it, then yields true.
    if (tag == "b") return stacks.bold.push_back(style.bold), style.bold = true, true;
    if (tag == "/b") return Close(stacks.bold, style.bold), true;
    if (tag == "i") return stacks.italic.push_back(italic), italic = true, true;
    if (tag == "/i") return Close(stacks.italic, italic), true;
    if (tag == "/color") return Close(stacks.color, style.color), true;
    if (tag == "/size") return Close(stacks.size, style.size), true;
    if (tag.starts_with("color=")) {
        Color color;
        // Parsing comes before the push, so a bad colour leaves the stack and style untouched.
        if (!RichText::ParseColor(tag.substr(6), color)) return false;
        stacks.color.push_back(style.color);
        style.color = color;
        return true;
    }
    if (tag.starts_with("size=")) {
        float size = 0.0f;
        if (!ParseSize(tag.substr(5), size)) return false;
        stacks.size.push_back(style.size);
        style.size = size;
        return true;
    }
    return false;
}

std::string Unquote(const std::string& value) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

bool RichText::ParseColor(const std::string& text, Color& out) {
    std::string value = Unquote(text);
    // Only # plus 6 or 8 characters gets as far as TryParseHtml. Names below are matched exactly,
    // so "Red" is not found.
    if (value.starts_with("#")) return (value.size() == 7 || value.size() == 9) && Color::TryParseHtml(value.c_str(), out);
    for (const NamedColor& named : kNamedColors)
        if (value == named.name) {
            out = named.color;
            return true;
        }
    return false;
}

std::vector<TextRun> RichText::Parse(const std::string& text, const TextStyle& base) {
    std::vector<TextRun> runs;
    TextStyle style = base;
    bool italic = false;
    Stacks stacks;
    std::string pending;
    auto flush = [&] {
        if (!pending.empty()) runs.push_back({std::exchange(pending, {}), style});
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string::npos;
        size_t nextOpen = text[i] == '<' ? text.find('<', i + 1) : std::string::npos;
        // A '<' that meets another '<' before any '>' is plain text: in "a < b <b>c" only the
        // second one starts a tag.
        if (close != std::string::npos && (nextOpen == std::string::npos || close < nextOpen)) {
            // Works on a copy because flush must still store the pending text with the old style.
            TextStyle next = style;
            if (ApplyTag(text.substr(i + 1, close - i - 1), next, italic, stacks)) {
                flush();
                style = next;
                i = close + 1;
                continue;
            }
        }
        pending += text[i++];
    }
    flush();
    return runs;
}

std::string RichText::Plain(const std::vector<TextRun>& runs) {
    std::string plain;
    for (const TextRun& run : runs) plain += run.text;
    return plain;
}

}  // namespace mw
