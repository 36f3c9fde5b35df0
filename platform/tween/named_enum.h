#pragma once
#include <array>
#include <string>

#include "platform/core/serializer.h"

namespace mw {

// Reads an enumeration written in a data file by its name ("OutQuad") or by its number.
// The names are in the enumeration's order, starting at 0.
template <class E, size_t N>
void ReadNamedEnum(E& value, const Json& json, LoadContext& context, const std::array<const char*, N>& names) {
    if (json.is_number_integer()) {
        value = static_cast<E>(ReadInteger(json, 0, static_cast<long long>(N) - 1, context));
        return;
    }
    if (json.is_string()) {
        for (size_t i = 0; i < N; ++i)
            if (json.get<std::string>() == names[i]) {
                value = static_cast<E>(i);
                return;
            }
    }
    std::string known;
    for (const char* name : names) known += (known.empty() ? "" : ", ") + std::string(name);
    context.Fail("expected one of " + known + ", got " + json.dump());
}

template <class E, size_t N>
Json WriteNamedEnum(E value, const std::array<const char*, N>& names) {
    size_t index = static_cast<size_t>(value);
    return index < N ? Json(names[index]) : Json(static_cast<int>(index));
}

}  // namespace mw
