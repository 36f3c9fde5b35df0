/*
 * Adds money to the wallet and shows the amount as a "+" label. Both entry points build the label
 * through SpawnLabel, which puts it at the spawn point; SpawnMoneyAt then tries to move it over a
 * world position, and failing that the label stays where it was. The wallet is paid even when no
 * label could be made.
 */
#include "game/economy/money_spawner.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/economy/money_wallet.h"
#include "game/economy/ui_money.h"
#include "platform/core/game_object.h"
#include "platform/core/serializer.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace mw {
MW_REGISTER_TYPE(MoneySpawner);

namespace {
// A widget takes the spawn point's place in the layout; a 3D label its world pose.
void PlaceAt(GameObject& label, Transform& point) {
    auto* rect = label.GetComponent<RectTransform>();
    auto* pointRect = point.gameObject()->GetComponent<RectTransform>();
    if (!rect || !pointRect) return;
    rect->anchorMin = pointRect->anchorMin;
    rect->anchorMax = pointRect->anchorMax;
    rect->anchoredPosition = pointRect->anchoredPosition;
}
}  // namespace

void MoneySpawner::SpawnMoney(int number) {
    SpawnLabel(number);
    if (MoneyWallet* wallet = MoneyWallet::Instance()) wallet->MoneyPlus(number);
}

void MoneySpawner::SpawnMoneyAt(int number, Vector3 worldPoint) {
    if (GameObject* label = SpawnLabel(number)) PlaceOver(*label, worldPoint + Vector3(0.0f, kLabelHeight, 0.0f));
    if (MoneyWallet* wallet = MoneyWallet::Instance()) wallet->MoneyPlus(number);
}

void MoneySpawner::PlaceOver(GameObject& label, Vector3 worldPoint) const {
    Camera* camera = Camera::main();
    auto* rect = label.GetComponent<RectTransform>();
    if (!camera || !rect) return;
    Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    // A z of zero or less means the point is not in front of the camera, so its projected x and y
    // are not used. The min only ever lowers a label that would start too high.
    if (screen.z > 0.0f) rect->PlaceAtScreenPoint(Vector2(screen.x, std::min(screen.y, HighestStart(*rect))));
}

// Screen pixels: the centre from which the label's rise ends with its top at the ceiling's bottom.
float MoneySpawner::HighestStart(const RectTransform& label) const {
    auto* parent = label.transform()->parent();
    auto* parentRect = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    // Infinity leaves the min in PlaceOver without effect, so the label keeps its projected
    // height.
    if (!ceiling || !parentRect || ceiling->screenRect().height <= 0.0f) return std::numeric_limits<float>::infinity();
    float unit = parentRect->pixelScale().y;
    // The parent's scale turns layout units into pixels: with a ceiling bottom at 1000, a rise of
    // 100, a label height of 40 and a scale of 2, the limit is 1000 - (100 + 20) * 2 = 760.
    return ceiling->screenRect().y - (UIMoney::kRiseBy + label.sizeDelta.y * 0.5f) * unit;
}

GameObject* MoneySpawner::SpawnLabel(int number) {
    Transform* point = pointSpawn ? pointSpawn.get() : transform();
    GameObject* label = Instantiate(prefabMoney, point->position(), point->rotation());
    if (!label) return nullptr;
    label->transform()->SetParent(pointParent ? pointParent.get() : point, true);
    PlaceAt(*label, *point);
    if (auto* text = label->GetComponentInChildren<TextLabel>()) text->SetText(std::string(1, '+').append(std::to_string(number)));
    return label;
}

}  // namespace mw
