#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/data_asset.h"
#include "platform/core/type_registry.h"

namespace mw {

// What a player has on arriving at each level, by level number from 1 (the last entry holds for
// every later level): the skin equipped and the booster lengths bought. The balance report plays each
// level with these, as a player would.
class PlayerProgress : public DataAsset {
    MW_TYPE(PlayerProgress)
public:
    static constexpr const char* kAssetName = "PlayerProgress";

    std::vector<int> skins;            // skin index, 0 to 10
    std::vector<float> boosterTimes;   // bar units of each of the three boosters

    template <class R>
    static void Reflect(R& r) {
        r.Field("skins", &PlayerProgress::skins).Field("boosterTimes", &PlayerProgress::boosterTimes);
    }

    int SkinAt(int levelNumber) const { return At(skins, levelNumber); }
    float BoosterTimeAt(int levelNumber) const { return At(boosterTimes, levelNumber); }
    // What is wrong with the table (empty lists, a skin outside 0 to 10, a negative length); empty if nothing.
    std::string Problem() const;

private:
    template <class T>
    static T At(const std::vector<T>& values, int levelNumber) {
        if (values.empty()) return T{};
        size_t index = static_cast<size_t>(levelNumber < 1 ? 0 : levelNumber - 1);
        return values[std::min(index, values.size() - 1)];
    }
};

}  // namespace mw
