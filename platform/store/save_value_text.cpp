/*
 * Converts saved values to text and back. Each parser accepts what its formatter writes and
 * returns nullopt for text that is not wholly a value, so callers can tell bad text from a real
 * zero, false or empty list.
 */
#include "platform/store/save_value_text.h"

#include <charconv>

namespace mw {

namespace {
// from_chars stops at the first character that does not fit, so "12x" fails the end check.
// "99999999999" is out of range for an int, and a leading space or plus sign is refused as well.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}
}  // namespace

bool SaveValueText::IsTypeName(std::string_view type) {
    return type == kInt || type == kBool || type == kFloat || type == kList || type == kEnum;
}

std::string SaveValueText::FormatInt(int value) { return std::to_string(value); }

std::string SaveValueText::FormatBool(bool value) { return value ? "true" : "false"; }

std::string SaveValueText::FormatFloat(float value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;  // 64 chars always hold a float
    // to_chars writes no terminating zero, so the length comes from the end pointer.
    return std::string(buffer, end);
}

std::string SaveValueText::FormatList(const std::vector<int>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

std::optional<int> SaveValueText::ParseInt(std::string_view text) { return ParseNumber<int>(text); }

std::optional<bool> SaveValueText::ParseBool(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

std::optional<float> SaveValueText::ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

std::optional<std::vector<int>> SaveValueText::ParseList(std::string_view text) {
    std::vector<int> values;
    // Matches FormatList's empty text; the loop below would refuse it as an empty item.
    if (TrimSpaces(text).empty()) return values;
    while (true) {
        size_t comma = text.find(',');
        // Without a comma, substr takes the rest. "1, 2" yields 1 and 2, while "1,,2" and "1,"
        // fail on their empty item.
        std::optional<int> item = ParseInt(TrimSpaces(text.substr(0, comma)));
        if (!item) return std::nullopt;
        values.push_back(*item);
        // Must return before the next line: npos + 1 wraps to 0, which would remove nothing and
        // loop forever.
        if (comma == std::string_view::npos) return values;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace mw
