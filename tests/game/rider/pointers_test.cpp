/*
 * Checks the screen arrows that point to markers out of view. Each test places BotPointer objects
 * relative to the rider, lets frames run, and asks PointerController for the arrow that belongs to
 * the marker. The arrow's shown state flips first, while its scale and image follow over a short
 * animation, so the tests look at them at different times. SetUp loads the level before it fetches
 * the controller.
 */
#include <cmath>

#include "game/rider/pointer_controller.h"
#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/rider/combat_fixture.h"

namespace mw {
namespace {

// Markers around the standing monowheel on the small layout, seen by the level's camera.
class PointersTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        LoadLevel();
        controller = PointerController::Instance();
        ASSERT_NE(controller, nullptr);
    }
    BotPointer* Marker(Vector3 offset) {
        GameObject* object = GameObject::Create("Marker");
        object->transform()->SetPosition(RiderPosition() + offset);
        auto* marker = object->AddComponent<BotPointer>();
        // Two frames let the controller take up the new marker and set its arrow, so callers can
        // ask for ArrowOf straight away.
        Frames(2);
        return marker;
    }
    static bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

    PointerController* controller = nullptr;
};

TEST_F(PointersTest, AMarkerAheadInViewKeepsItsArrowHidden) {
    BotPointer* marker = Marker(Vector3(0, 0, 15));
    PointerArrow* arrow = controller->ArrowOf(marker);
    ASSERT_NE(arrow, nullptr);
    RunSeconds(0.5);
    EXPECT_FALSE(arrow->isShown());
    EXPECT_FALSE(arrow->_image->enabled());
}

TEST_F(PointersTest, AMarkerFarLeftShowsTheArrowAtTheLeftEdgeUntilItComesIntoView) {
    BotPointer* marker = Marker(Vector3(-80, 0, 10));
    PointerArrow* arrow = controller->ArrowOf(marker);
    ASSERT_NE(arrow, nullptr);
    // Longer than the quarter second of growth, so the scale is expected to be exactly 1.
    RunSeconds(0.3);
    EXPECT_TRUE(arrow->isShown());
    EXPECT_TRUE(arrow->_image->enabled());
    EXPECT_FLOAT_EQ(arrow->transform()->localScale().x, 1.0f) << "grown in a quarter of a second";
    EXPECT_LT(Quaternion::Angle(arrow->transform()->rotation(), PointerController::GetIconRotation(0)), 0.01f);
    Vector2 at = arrow->gameObject()->GetComponent<RectTransform>()->screenRect().center();
    EXPECT_NEAR(at.x, 0.0f, 1.0f) << "on the left edge of the 540 px screen";
    EXPECT_GT(at.y, 0.0f);
    EXPECT_LT(at.y, 960.0f);

    marker->transform()->SetPosition(RiderPosition() + Vector3(0, 0, 15));
    // After two frames, 0.02 s, the arrow already counts as hidden but is still partway through
    // shrinking; its image is checked after 0.3 s more.
    Frames(2);
    EXPECT_FALSE(arrow->isShown());
    EXPECT_LT(arrow->transform()->localScale().x, 1.0f) << "shrinking";
    RunSeconds(0.3);
    EXPECT_FALSE(arrow->_image->enabled());
}

TEST_F(PointersTest, AMarkerAtTheMonowheelIsHiddenAndPlacedOnScreen) {
    BotPointer* marker = Marker(Vector3(0, 0, 0));
    // Moved exactly onto the monowheel, so the line between them has no length. Dividing by that
    // length would give NaN, which the finite check on the arrow's position would catch.
    marker->transform()->SetPosition(monowheel->transform()->position());
    Frames(2);
    PointerArrow* arrow = controller->ArrowOf(marker);
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->isShown());
    EXPECT_TRUE(Finite(arrow->gameObject()->GetComponent<RectTransform>()->anchoredPosition));
}

TEST_F(PointersTest, EachMarkerRemovesItsArrowOnce) {
    BotPointer* kept = Marker(Vector3(-80, 0, 10));
    BotPointer* removed = Marker(Vector3(80, 0, 10));
    ASSERT_EQ(controller->arrowCount(), 2);
    // A Ref, unlike a plain pointer, can be tested after the arrow has been destroyed.
    Ref<PointerArrow> arrow = controller->ArrowOf(removed);
    LogCapture log;
    removed->Remove();
    // The second Remove and the RemoveFromList after it must neither take away the other marker's
    // arrow nor log an error.
    removed->Remove();
    controller->RemoveFromList(removed);  // no longer known: nothing happens
    Frames(1);
    EXPECT_EQ(controller->arrowCount(), 1);
    EXPECT_FALSE(arrow);
    EXPECT_NE(controller->ArrowOf(kept), nullptr);
    Object::Destroy(kept->gameObject());  // a marker destroyed with its object takes its arrow along
    Frames(1);
    EXPECT_EQ(controller->arrowCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// After a verdict the game screen, and its arrows with it, is hidden: the arrows still follow
// their markers, without animating and without an error.
TEST_F(PointersTest, ArrowsOnAHiddenScreenTakeTheirEndStateQuietly) {
    BotPointer* marker = Marker(Vector3(-80, 0, 10));
    PointerArrow* arrow = controller->ArrowOf(marker);
    ASSERT_TRUE(arrow->isShown());
    LogCapture log;
    Exec("win");
    RunSeconds(0.2);
    marker->transform()->SetPosition(RiderPosition() + Vector3(0, 0, 10));
    Frames(2);
    EXPECT_FALSE(arrow->isShown());
    // On the visible screen the image gets 0.3 s to go; here it must be off after two frames,
    // since no animation runs to switch it off later.
    EXPECT_FALSE(arrow->_image->enabled());
    marker->transform()->SetPosition(RiderPosition() + Vector3(80, 0, 10));
    Frames(2);
    EXPECT_TRUE(arrow->isShown());
    // Full size after 0.02 s, where a growing arrow would still be small.
    EXPECT_EQ(arrow->transform()->localScale(), Vector3::one());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace mw
