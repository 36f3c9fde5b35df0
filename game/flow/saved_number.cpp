/*
 * Brings loaded numbers into a caller's range, logging a warning when one had to change, and adds
 * ints without overflow.
 */
#include "game/flow/saved_number.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/store/save_system.h"

namespace mw {

namespace {

template <class T>
T Clamped(const std::string& key, T loaded, T minValue, T maxValue) {
    // std::clamp needs minValue to be no greater than maxValue; callers must ensure it.
    T clamped = std::clamp(loaded, minValue, maxValue);
    if (clamped != loaded)
        Log::Warning(Log::Cat("Saved \"", key, "\" ", loaded, " is outside ", minValue, " to ", maxValue, "; using ",
                              clamped));
    return clamped;
}

}  // namespace

int SavedNumber::LoadInRange(const std::string& key, int current, int minValue, int maxValue) {
    return Clamped(key, SaveSystem::Load(key, current), minValue, maxValue);
}

float SavedNumber::LoadInRange(const std::string& key, float current, float minValue, float maxValue) {
    float loaded = SaveSystem::Load(key, current);
    // Clamping would let NaN through, as it compares false with both bounds. Infinities also end
    // at minValue, even a positive one.
    if (!std::isfinite(loaded)) {
        Log::Warning(Log::Cat("Saved \"", key, "\" is not a finite number; using ", minValue));
        return minValue;
    }
    return Clamped(key, loaded, minValue, maxValue);
}

int SavedNumber::AddSaturated(int value, int amount) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Comparing against kMax - amount avoids the overflowing sum itself: for amount 5, any value
    // above kMax - 5 gives kMax. The next line mirrors this for negative amounts.
    if (amount > 0 && value > kMax - amount) return kMax;
    if (amount < 0 && value < kMin - amount) return kMin;
    return value + amount;
}

}  // namespace mw
