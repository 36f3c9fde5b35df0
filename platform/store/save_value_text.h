#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// The text form of every value kept in a key-value file, and the type names
// stored beside it. Parsing is strict: the whole text must be the value.
class SaveValueText {
public:
    static constexpr std::string_view kInt = "int";
    static constexpr std::string_view kBool = "bool";
    static constexpr std::string_view kFloat = "float";
    static constexpr std::string_view kList = "list";
    static constexpr std::string_view kEnum = "enum";

    static bool IsTypeName(std::string_view type);

    static std::string FormatInt(int value);
    static std::string FormatBool(bool value);
    // Shortest text that reads back to the same float (nan and inf included).
    static std::string FormatFloat(float value);
    // "1,2,3"; an empty list is the empty text.
    static std::string FormatList(const std::vector<int>& values);

    static std::optional<int> ParseInt(std::string_view text);
    // "true", "false", "1" or "0".
    static std::optional<bool> ParseBool(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    // Comma-separated ints; spaces around an item are allowed.
    static std::optional<std::vector<int>> ParseList(std::string_view text);
};

}  // namespace mw
