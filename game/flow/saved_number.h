#pragma once
#include <string>

namespace mw {

// Numbers of the flow read back from the save store: a damaged or hand-edited value is brought
// into its range with a warning naming the key, and counters stop at the top of int instead of
// wrapping.
class SavedNumber {
public:
    static int LoadInRange(const std::string& key, int current, int minValue, int maxValue);
    static float LoadInRange(const std::string& key, float current, float minValue, float maxValue);
    static int AddSaturated(int value, int amount);
};

}  // namespace mw
