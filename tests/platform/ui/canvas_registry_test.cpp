// The scene's canvases come from its registry, which follows every change that makes a canvas shown,
// hidden, a root or part of another one.
#include "tests/platform/ui/ui_test_fixture.h"

namespace mw {
namespace {

class CanvasRegistryTest : public UiTest {
protected:
    std::vector<std::string> Shown() {
        engine.Frame();
        std::vector<std::string> paths;
        for (const auto& widget : ui->VisibleWidgets()) paths.push_back(widget.path);
        return paths;
    }
};

TEST_F(CanvasRegistryTest, CanvasesFollowEnablingActivationReparentingAndDestruction) {
    GameObject* hud = MakeCanvas("Hud", 1);
    GameObject* menu = MakeCanvas("Menu");
    GameObject* world = MakeCanvas("World", 5);
    world->GetComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    ui->SetWorldToScreen([](Vector3 p) { return std::optional<Vector2>(Vector2(p.x, p.y)); });
    EXPECT_EQ(Shown(), (std::vector<std::string>{"World", "Menu", "Hud"}));  // world first, then by sortingOrder

    menu->GetComponent<Canvas>()->sortingOrder = 2;
    EXPECT_EQ(Shown(), (std::vector<std::string>{"World", "Hud", "Menu"}));
    hud->GetComponent<Canvas>()->SetEnabled(false);
    world->SetActive(false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Menu"}));
    hud->GetComponent<Canvas>()->SetEnabled(true);
    GameObject* late = MakeCanvas("Late", 2);  // the same order as Menu: scene order decides
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Hud", "Menu", "Late"}));

    late->transform()->SetParent(menu->transform());  // now part of Menu
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Hud", "Menu", "Menu/Late"}));
    late->transform()->SetParent(nullptr);
    Object::Destroy(menu);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Hud", "Late"}));
}

TEST_F(CanvasRegistryTest, EachSceneHasItsOwnCanvases) {
    MakeCanvas("First");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"First"}));
    scene = &engine.ResetScene("Second");
    EXPECT_TRUE(Shown().empty());
    MakeCanvas("Second");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Second"}));
}

}  // namespace
}  // namespace mw
