/*
 * Gives each screen its own switch, and all of them go through one helper that sets the screen
 * object active or inactive. The switches are independent: showing one screen leaves the others as
 * they are, so a caller that wants a single screen must hide the previous one itself.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

// The screens of one scene, switched on and off as whole objects.
class UIManager : public Component {
    MW_TYPE(UIManager)
public:
    // Null until a UIManager has run Awake; a later one's Awake replaces the earlier.
    static UIManager* Instance() { return instance_; }

    Ref<GameObject> gameScreen, moneyScreen, settingsScreen, shopScreen, loadScreen, loseScreen, winScreen;

    void Awake() override { instance_ = this; }
    void GameScreen(bool isActive) { Show(gameScreen, isActive); }
    void MoneyScreen(bool isActive) { Show(moneyScreen, isActive); }
    void SettingsScreen(bool isActive) { Show(settingsScreen, isActive); }
    void ShopScreen(bool isActive) { Show(shopScreen, isActive); }
    void LoadScreen(bool isActive) { Show(loadScreen, isActive); }
    void LoseScreen(bool isActive) { Show(loseScreen, isActive); }
    void WinScreen(bool isActive) { Show(winScreen, isActive); }

    // Names of the screens currently shown, in field order.
    std::vector<std::string> ShownScreens() const;

    // The switches are registered under string names as well as the fields, so renaming a method
    // means keeping its string for data that refers to it.
    template <class R>
    static void Reflect(R& r) {
        r.Field("gameScreen", &UIManager::gameScreen)
            .Field("moneyScreen", &UIManager::moneyScreen)
            .Field("settingsScreen", &UIManager::settingsScreen)
            .Field("shopScreen", &UIManager::shopScreen)
            .Field("loadScreen", &UIManager::loadScreen)
            .Field("loseScreen", &UIManager::loseScreen)
            .Field("winScreen", &UIManager::winScreen)
            .Method("GameScreen", &UIManager::GameScreen)
            .Method("MoneyScreen", &UIManager::MoneyScreen)
            .Method("SettingsScreen", &UIManager::SettingsScreen)
            .Method("ShopScreen", &UIManager::ShopScreen)
            .Method("LoadScreen", &UIManager::LoadScreen)
            .Method("LoseScreen", &UIManager::LoseScreen)
            .Method("WinScreen", &UIManager::WinScreen);
    }

private:
    // A screen left unset is skipped, so a scene may do without some of them.
    static void Show(const Ref<GameObject>& screen, bool shown) {
        if (screen) screen->SetActive(shown);
    }

    static inline Ref<UIManager> instance_;
};

}  // namespace mw
