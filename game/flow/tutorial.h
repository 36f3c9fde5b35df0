#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/serializer.h"

namespace mw {

// The lobby tutorial: hint panels shown one after another as the player acts, remembered as done.
class Tutorial : public Component {
    MW_TYPE(Tutorial)
public:
    static constexpr const char* kIndexKey = "indexTutorial";  // the panel shown, while not completed

    static Tutorial* Instance() { return instance_.get(); }

    std::vector<Ref<GameObject>> tutorialParts;
    int index = 0;
    bool isCompletedTutorial = false;

    void Awake() override { instance_ = this; }
    void Start() override;
    // Advances by one step: after a purchase, a merge, a skin change or an upgrade.
    void ActivePart();
    bool GetCompletedTutorial() const { return isCompletedTutorial; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("tutorialParts", &Tutorial::tutorialParts)
            .Field("index", &Tutorial::index)
            .Field("isCompletedTutorial", &Tutorial::isCompletedTutorial)
            .Method("ActivePart", &Tutorial::ActivePart);
    }

private:
    void ShowPart(int part);
    static inline Ref<Tutorial> instance_;
};

}  // namespace mw
