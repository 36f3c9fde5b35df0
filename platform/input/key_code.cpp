/*
 * Translates between KeyCode values and their text names. Letters, digits and function keys are
 * computed from their place in the enumeration, and the remaining keys come from one table that
 * both directions search. Parsing ignores case and also accepts short aliases, while printing
 * gives the enumerator's name. Both directions depend on A to Z, Alpha0 to Alpha9 and F1 to F12
 * being contiguous and in order.
 */
#include "platform/input/key_code.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace mw {
namespace {

struct KeyNames {
    KeyCode key;
    const char* name;   // the enumerator's name
    const char* alias;  // the engine's short key name
};

// A named key outside the computed runs needs a row here; without one its name parses to None and
// it prints as "None".
constexpr std::array kKeyNames{
    KeyNames{KeyCode::Space, "Space", "space"},           KeyNames{KeyCode::Return, "Return", "enter"},
    KeyNames{KeyCode::Escape, "Escape", "esc"},           KeyNames{KeyCode::Backspace, "Backspace", "backspace"},
    KeyNames{KeyCode::Tab, "Tab", "tab"},                 KeyNames{KeyCode::Delete, "Delete", "delete"},
    KeyNames{KeyCode::LeftArrow, "LeftArrow", "left"},    KeyNames{KeyCode::RightArrow, "RightArrow", "right"},
    KeyNames{KeyCode::UpArrow, "UpArrow", "up"},          KeyNames{KeyCode::DownArrow, "DownArrow", "down"},
    KeyNames{KeyCode::LeftShift, "LeftShift", "left shift"},
    KeyNames{KeyCode::RightShift, "RightShift", "right shift"},
    KeyNames{KeyCode::LeftControl, "LeftControl", "left ctrl"},
    KeyNames{KeyCode::RightControl, "RightControl", "right ctrl"},
    KeyNames{KeyCode::LeftAlt, "LeftAlt", "left alt"},    KeyNames{KeyCode::RightAlt, "RightAlt", "right alt"},
};

// The character is taken as unsigned because std::tolower is undefined for negative values other
// than EOF, which a plain char can hold for non-ASCII text.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

KeyCode KeyCodeFromName(const std::string& name) {
    std::string lower = Lower(name);
    // The letter's distance from 'a' is added to KeyCode::A: "C" is lowered to "c" and gives A +
    // 2.
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (lower[0] - 'a'));
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (lower[0] - '0'));
    // The enumerator's form of a digit: "Alpha7" has six characters and gives Alpha0 + 7, the same
    // key as "7".
    if (lower.size() == 6 && lower.starts_with("alpha") && lower[5] >= '0' && lower[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (lower[5] - '0'));
    // At least two characters are needed, so a lone "f" has already been taken as the letter.
    // Names such as "foo" fail the digit test and go on to the table.
    if (lower.size() >= 2 && lower[0] == 'f' && std::all_of(lower.begin() + 1, lower.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int n = std::stoi(lower.substr(1));
        // "f1" adds 0 and "f12" adds 11. "f13" is out of range, matches no table row and ends as
        // None.
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
    }
    // Aliases are compared as written, so they must be lower case in the table; the enumerator
    // names are lowered for the comparison.
    for (const KeyNames& k : kKeyNames)
        if (lower == Lower(k.name) || lower == k.alias) return k.key;
    return KeyCode::None;
}

// The result points to a string literal, so the caller never frees it and may keep it.
const char* KeyCodeName(KeyCode key) {
    static const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* digits[] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                   "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
    static const char* functions[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    int k = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z) return letters[k - static_cast<int>(KeyCode::A)];
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return digits[k - static_cast<int>(KeyCode::Alpha0)];
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return functions[k - static_cast<int>(KeyCode::F1)];
    for (const KeyNames& names : kKeyNames)
        if (names.key == key) return names.name;
    return "None";
}

}  // namespace mw
