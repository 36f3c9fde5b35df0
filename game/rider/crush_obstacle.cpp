#include "game/rider/crush_obstacle.h"

#include "game/rider/enemy_shooter.h"
#include "platform/core/game_object.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(CrushObstacle);

namespace {

void CheckPieces(const LoadContext& context, const char* field, const std::vector<Ref<GameObject>>& pieces, int health) {
    if (static_cast<int>(pieces.size()) < health)
        context.Fail(Log::Cat(field, " has ", pieces.size(), " pieces for health ", health, "; every hit breaks one"));
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i]) context.Fail(Log::Cat(field, " entry ", i, " names no object"));
        for (size_t j = 0; j < i; ++j)
            if (pieces[j] == pieces[i]) context.Fail(Log::Cat(field, " entry ", i, " repeats entry ", j));
    }
}

}  // namespace

void CrushObstacle::CheckLoaded(const LoadContext& context) const {
    if (healthObstacle < 1) context.Fail(Log::Cat("healthObstacle is ", healthObstacle, "; an obstacle takes 1 hit or more"));
    CheckPieces(context, "normalObstacle", normalObstacle, healthObstacle);
    CheckPieces(context, "crushObstacle", crushObstacle, healthObstacle);
}

// A tower template is the obstacle template with a thrower added on top: it is found there.
void CrushObstacle::Awake() {
    if (!_enemyShooter) _enemyShooter = gameObject()->GetComponentInChildren<EnemyShooter>(true);
}

// The bar's full length is the starting health, whatever a layout sets it to.
void CrushObstacle::Start() {
    if (!_slider) return;
    _slider->minValue = 0.0f;
    _slider->maxValue = static_cast<float>(healthObstacle);
}

void CrushObstacle::Crush() {
    if (isDie) return;
    healthObstacle -= 1;
    ShowHealth();
    if (healthObstacle <= 0) {
        if (_enemyShooter) _enemyShooter->Die();
        isDie = true;
    }
    BreakNextPiece();
}

void CrushObstacle::ShowHealth() {
    if (!_slider) return;
    _slider->gameObject()->SetActive(true);
    _slider->SetValue(static_cast<float>(healthObstacle));
    if (healthObstacle <= 0) _slider->gameObject()->SetActive(false);
}

// Layouts are checked at load to hold a piece for every health point; a piece missing at run time
// (one removed since) is skipped.
void CrushObstacle::BreakNextPiece() {
    auto at = [this](const std::vector<Ref<GameObject>>& pieces) -> GameObject* {
        return index >= 0 && index < static_cast<int>(pieces.size()) ? pieces[index].get() : nullptr;
    };
    if (GameObject* intact = at(normalObstacle)) intact->SetActive(false);
    if (GameObject* broken = at(crushObstacle)) broken->SetActive(true);
    index += 1;
}

}  // namespace mw
