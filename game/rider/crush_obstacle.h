#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/slider.h"

namespace mw {

class EnemyShooter;

// Something breakable on the road: every hit takes one health point and swaps its next intact piece
// for the broken one, showing the health bar while it lives; the last point kills the tower on it.
class CrushObstacle : public Component {
    MW_TYPE(CrushObstacle)
public:
    std::vector<Ref<GameObject>> normalObstacle;  // intact pieces, in breaking order
    std::vector<Ref<GameObject>> crushObstacle;   // their broken versions, hidden until their hit
    Ref<Slider> _slider;
    Ref<EnemyShooter> _enemyShooter;
    int healthObstacle = 1;
    bool isDie = false;
    int index = 0;

    void Crush();

    void CheckLoaded(const LoadContext& context) const override;
    void Awake() override;
    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("normalObstacle", &CrushObstacle::normalObstacle)
            .Field("crushObstacle", &CrushObstacle::crushObstacle)
            .Field("_slider", &CrushObstacle::_slider)
            .Field("_enemyShooter", &CrushObstacle::_enemyShooter)
            .Field("healthObstacle", &CrushObstacle::healthObstacle)
            .Field("index", &CrushObstacle::index);
    }

private:
    void ShowHealth();
    void BreakNextPiece();
};

}  // namespace mw
