/*
 * Gives UI tests an engine with an empty scene, short helpers to build widgets, and a way to drive
 * the UI by console commands. A test makes a canvas, hangs widgets under it, attaches recorders
 * where it wants to see pointer events, and then calls Step to run commands and a frame. The
 * recorders write into one shared list, so the order of events across several objects can be
 * compared.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/pointer_event_data.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/drag_handler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace mw {

// Records the pointer events its object receives, as "Name.Event".
class PointerRecorder : public Component, public DragHandler {
public:
    // Not owned. It must be set before the first event arrives, since Add writes through it
    // directly; Record does this.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData&) override { Add("Down"); }
    void OnDrag(const PointerEventData& e) override { Add("Drag"), lastDelta = e.delta; }
    void OnPointerUp(const PointerEventData&) override { Add("Up"); }
    void OnPointerClick(const PointerEventData&) override { Add("Click"); }
    void OnPointerEnter(const PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Add("Exit"); }
    void OnBeginDrag(const PointerEventData&) override { Add("BeginDrag"); }
    void OnEndDrag(const PointerEventData&) override { Add("EndDrag"); }
    Vector2 lastDelta;

private:
    void Add(const char* event) { log->push_back(gameObject()->name() + "." + event); }
};

// A scene with a 1080×1920 screen; widgets placed by their bottom-left corner in the parent.
class UiTest : public ::testing::Test {
protected:
    // The UI system is reached through a global accessor, so the screen size is set again for each
    // test.
    UiTest() : scene(&engine.ResetScene("Ui")), ui(&UiSystem::Get()) { ui->SetScreenSize({1080, 1920}); }

    GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* object = scene->CreateObject(name);
        object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return object;
    }
    template <class W = Image>
    W* MakeWidget(const std::string& name, GameObject* parent, Rect rect) {
        GameObject* object = scene->CreateObject(name, parent->transform());
        auto* rt = object->AddComponent<RectTransform>();
        // With anchors and pivot at the parent's bottom-left corner, the position is the widget's
        // own corner and sizeDelta is its plain size. Rect(100, 100, 400, 300) thus covers x 100
        // to 500 and y 100 to 400.
        rt->anchorMin = rt->anchorMax = rt->pivot = Vector2::zero();
        rt->anchoredPosition = rect.min();
        rt->sizeDelta = rect.size();
        return object->AddComponent<W>();
    }
    PointerRecorder* Record(GameObject* object) {
        auto* recorder = object->AddComponent<PointerRecorder>();
        // The list belongs to the fixture and is shared by the recorders made here.
        recorder->log = &events;
        return recorder;
    }
    void Run(const std::string& commands) {
        for (const std::string& command : Console::SplitCommands(commands)) {
            CommandResult result = Console::Get().Execute(command);
            // A failed command ends Run and the commands after it are skipped, but Step still runs
            // its frame.
            ASSERT_TRUE(result.ok) << command << ": " << result.message;
        }
    }
    // Runs the commands, then one frame.
    void Step(const std::string& commands = {}) {
        Run(commands);
        engine.Frame();
    }

    // Must stay declared before scene and ui: members are initialised in this order, and the scene
    // comes from the engine.
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    Scene* scene;
    UiSystem* ui;
    std::vector<std::string> events;
};

}  // namespace mw
