#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace mw {

// Progress through groups of five levels: labelled markers, a bar and a mark per passed marker.
class RoadMap : public Component {
    MW_TYPE(RoadMap)
public:
    static constexpr const char* kPositionKey = "roadMapIndex";
    static constexpr int kLastPosition = 4;
    static constexpr int kGroupSize = 5;
    static constexpr float kProgressPerLevel = 0.18f;

    Ref<Slider> sliderProgress;
    std::vector<Ref<TextLabel>> textLevelCounter;  // marker labels, in road order
    std::vector<Ref<Image>> arrows;                // "passed" marks, same order
    Ref<RectTransform> currentMarker;              // shown on the marker of the level to play
    std::vector<int> lvlsNumbers;
    int indexLvl = 0;          // markers of the current group passed, 0 to 4
    float progressValue = 0.0f;
    bool isLobby = false;

    void Start() override;
    void LoadProgress();
    void SaveProgress();
    void CheckProgress();
    void UpdateProgress();

    template <class R>
    static void Reflect(R& r) {
        r.Field("sliderProgress", &RoadMap::sliderProgress)
            .Field("textLevelCounter", &RoadMap::textLevelCounter)
            .Field("arrows", &RoadMap::arrows)
            .Field("currentMarker", &RoadMap::currentMarker)
            .Field("lvlsNumbers", &RoadMap::lvlsNumbers)
            .Field("indexLvl", &RoadMap::indexLvl)
            .Field("progressValue", &RoadMap::progressValue)
            .Field("isLobby", &RoadMap::isLobby);
    }

private:
    void MarkCurrent(int passed);

    bool loaded_ = false;
};

}  // namespace mw
