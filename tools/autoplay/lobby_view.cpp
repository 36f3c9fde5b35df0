/*
 * Takes a snapshot of the lobby on each Look and answers the other calls from it, so units,
 * balance and prices are as old as the last Look. Platform positions are gathered first because
 * units are then matched against them by distance. The shown labels are kept as path and text
 * pairs, from which both the balance and PriceOf are read through ReadAmount.
 */
#include "tools/autoplay/lobby_view.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"

namespace mw {
namespace {

constexpr int kPlatforms = 12;
constexpr float kOnPlatform = 0.6f;  // m: a unit this near a platform's middle stands on it

// The number ending a name such as "Lvl3" or "MonowheelSkin7"; 0 for other names.
int LevelIn(const std::string& name, const std::string& prefix) {
    // Searching backwards from position 0 can only match at the start, so this is a starts-with
    // test.
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return 0;
    std::string digits = name.substr(prefix.size());
    // "Lvl12" gives 12, while "Lvl3a" and "Lvl123" give 0; two digits at most also keep atoi
    // within range.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 2) return 0;
    return std::atoi(digits.c_str());
}

Vector2 OnScreen(const Camera& camera, Vector3 world) {
    Vector3 screen = camera.WorldToScreenPoint(world);
    return Vector2(screen.x, screen.y);
}

}  // namespace

bool LobbyView::Look(Scene& scene) {
    Camera* camera = Camera::main();
    GameObject* grid = scene.Find("Grid");
    // Leaving before anything is cleared keeps the previous snapshot whole.
    if (!camera || !grid) return false;
    units_.clear();
    std::vector<Vector3> platforms;
    for (int i = 1; i <= kPlatforms; ++i)
        if (GameObject* platform = scene.Find("Grid/Platform" + std::to_string(i))) platforms.push_back(platform->transform()->position());
    int occupied = 0;
    for (GameObject* root : scene.GetRootGameObjects()) {
        int level = LevelIn(root->name(), "Lvl");
        if (level == 0 || !root->activeInHierarchy() || root->isDestroying()) continue;
        Vector3 at = root->transform()->position();
        for (const Vector3& platform : platforms) {
            Vector3 gap = at - platform;
            // Only the distance along the ground counts, so a unit raised above its platform still
            // stands on it.
            gap.y = 0.0f;
            if (gap.magnitude() > kOnPlatform) continue;
            units_.push_back({level, OnScreen(*camera, at)});
            ++occupied;
            // A unit within reach of two platforms is listed and counted once.
            break;
        }
    }
    // Counts from the platforms found, not from kPlatforms: 9 found with 4 units on them leaves 5.
    freePlatforms_ = static_cast<int>(platforms.size()) - occupied;
    if (GameObject* field = scene.Find("LobbyMonowheel/MonowheelField")) field_ = OnScreen(*camera, field->transform()->position());
    wornLevel_ = 1;
    if (GameObject* body = scene.Find("LobbyMonowheel/Body"))
        for (int i = 0; i < body->transform()->childCount(); ++i)
            if (int level = LevelIn(body->transform()->GetChild(i)->gameObject()->name(), "MonowheelSkin")) wornLevel_ = level;
    labels_.clear();
    for (const UiSystem::WidgetInfo& widget : UiSystem::Get().VisibleWidgets())
        if (!widget.text.empty()) labels_.emplace_back(widget.path, widget.text);
    money_ = 0;
    for (const auto& [path, text] : labels_)
        if (path.ends_with("MoneyBar/MoneyText")) money_ = ReadAmount(text).value_or(0);
    return true;
}

std::optional<long> LobbyView::PriceOf(const std::string& button) const {
    // The leading slash makes the button's name match a whole path segment, not the tail of a
    // longer name.
    for (const auto& [path, text] : labels_)
        if (path.ends_with("/" + button + "/Price")) return ReadAmount(text);
    return std::nullopt;
}

std::optional<long> LobbyView::ReadAmount(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod also accepts "inf" and "nan", which the finite test turns away; "MAX" has no number
    // at its start.
    if (end == text.c_str() || !std::isfinite(value) || value < 0) return std::nullopt;
    std::string suffix(end);
    // "2.5K" leaves the suffix "K" and gives 2500; -1 marks a suffix that is not known.
    double scale = suffix.empty() ? 1 : suffix == "K" ? 1e3 : suffix == "M" ? 1e6 : suffix == "B" ? 1e9 : -1;
    if (scale < 0) return std::nullopt;
    return static_cast<long>(value * scale);  // as shown: rounded to three figures above 999
}

}  // namespace mw
