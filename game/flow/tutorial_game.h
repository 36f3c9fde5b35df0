#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/serializer.h"

namespace mw {

// The first level's touch hint, offered once per installation.
class TutorialGame : public Component {
    MW_TYPE(TutorialGame)
public:
    std::vector<Ref<GameObject>> parts;  // two hint panels
    bool isCompleted = false;
    bool isClicked = false;

    void Start() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("parts", &TutorialGame::parts).Field("isCompleted", &TutorialGame::isCompleted);
    }

private:
    void SetPart(size_t part, bool shown);
    static bool FirstTouch();
    Coroutine ShowSecondHint();
};

}  // namespace mw
