#pragma once
#include <string>

namespace mw {

// A goal counter as shown on the game screen: "3/10".
inline std::string CounterText(int count, int target) {
    std::string text = std::to_string(count);
    text += '/';
    text += std::to_string(target);
    return text;
}

}  // namespace mw
