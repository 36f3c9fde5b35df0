#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace mw {

// The name of an enumeration value from its table of names in value order ("?" when out of range).
template <class E, size_t N>
constexpr std::string_view EnumName(E value, const std::array<std::string_view, N>& names) {
    auto index = static_cast<size_t>(value);
    return index < N ? names[index] : std::string_view("?");
}

}  // namespace mw
