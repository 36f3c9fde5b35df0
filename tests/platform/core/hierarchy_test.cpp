/*
 * Checks the scene's object tree: world and local poses under reparenting, component and tag
 * searches, the version number that tells when search results may have changed, and destruction
 * along with children. Tests build small trees in the fixture's active scene and mostly query them
 * directly, stepping frames only where destruction or coroutine waits need time to pass. The last
 * test ties coroutines to their owner's active state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/engine.h"

namespace mw {
namespace {

class HierarchyTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    // Initialised from the engine above, so it must stay declared after it.
    Scene& scene = engine.activeScene();
};

TEST_F(HierarchyTest, ReparentingKeepsOrResetsTheWorldPose) {
    GameObject* parent = scene.CreateObject("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* child = scene.CreateObject("Child");
    child->transform()->SetPosition({0, 1, 0});
    // True keeps the world pose: the child stays at (0, 1, 0) although its parent is at (10, 0, 0)
    // and turned.
    child->transform()->SetParent(parent->transform(), true);
    EXPECT_TRUE(child->transform()->position() == Vector3(0, 1, 0));
    GameObject* other = scene.CreateObject("Other");
    other->transform()->SetLocalPosition({0, 0, 1});
    // False keeps the local values instead, so the object moves in the world. Its local (0, 0, 1),
    // turned 90 degrees about y, becomes (1, 0, 0); added to the parent's position this gives x =
    // 11.
    other->transform()->SetParent(parent->transform(), false);
    EXPECT_TRUE(other->transform()->localPosition() == Vector3(0, 0, 1));
    Vector3 p = other->transform()->position();
    EXPECT_NEAR(p.x, 11.0f, 1e-5f);  // the parent's forward is world right
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    EXPECT_EQ(parent->transform()->childCount(), 2);
    EXPECT_EQ(scene.GetRootGameObjects().size(), 1u);
}

TEST_F(HierarchyTest, SettingPositionAndRotationTogetherMatchesSettingThemInTurn) {
    // Builds equal three-level trees under a parent that is moved, turned and unevenly scaled, so
    // that a mistake in converting world to local values would show in the results.
    auto makeChild = [&](const char* name) {
        GameObject* parent = scene.CreateObject(name);
        parent->transform()->SetPosition({10, -2, 3});
        parent->transform()->SetRotation(Quaternion::Euler(20, 90, -5));
        parent->transform()->SetLocalScale({2, 1, 0.5f});
        GameObject* child = scene.CreateObject("Child", parent->transform());
        scene.CreateObject("Grandchild", child->transform());
        return child->transform();
    };
    Transform* together = makeChild("Together");
    Transform* inTurn = makeChild("InTurn");
    Transform* grandchild = together->GetChild(0);
    (void)grandchild->position();
    // The grandchild's world position has been read once by now. Clearing the flag here means that
    // only the coming move can set it, and the last check needs that position to be worked out
    // afresh.
    grandchild->hasChanged = false;
    const Vector3 position{1.5f, 0.25f, -7};
    const Quaternion rotation = Quaternion::Euler(0, 45, 10);
    together->SetPositionAndRotation(position, rotation);
    inTurn->SetPosition(position);
    inTurn->SetRotation(rotation);
    // Compares without tolerance, because both ways must give the same floats and not just close
    // ones.
    auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    Quaternion a = together->localRotation(), b = inTurn->localRotation();
    EXPECT_TRUE(same(together->localPosition(), inTurn->localPosition()));
    EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w);
    EXPECT_TRUE(grandchild->hasChanged);
    EXPECT_TRUE(same(grandchild->position(), inTurn->GetChild(0)->position()));
}

TEST_F(HierarchyTest, FindsComponentsInParentsAndChildrenAndByTag) {
    struct Marker : Component {};
    GameObject* root = scene.CreateObject("Root");
    GameObject* mid = scene.CreateObject("Mid", root->transform());
    GameObject* leaf = scene.CreateObject("Leaf", mid->transform());
    auto* marker = mid->AddComponent<Marker>();
    leaf->SetTag("Player");
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), marker);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), marker);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), marker);
    EXPECT_EQ(GameObject::FindWithTag("Player"), leaf);
    // Switches off the leaf too, since a child is active in the hierarchy only if its ancestors
    // are. Searches then pass over both objects unless asked to include inactive ones.
    mid->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), marker);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
}

struct Part : Component {};
struct BigPart : Part {};
struct Other : Component {};
// Not a Component itself. Searching for it means crossing from the component to its second base,
// which lies at another address, so the result must be a properly adjusted pointer.
struct Spinning {
    virtual ~Spinning() = default;
    // Read back through the found pointer; a pointer with the wrong offset would not give 3.
    int turns = 3;
};
struct Spinner : Component, Spinning {};

// The kept answers of a class pair give what dynamic_cast gives, for every object asked again.
TEST_F(HierarchyTest, ComponentSearchesFindDerivedClassesInOrderWhenAskedAgain) {
    GameObject* object = scene.CreateObject("Object");
    object->AddComponent<Other>();
    auto* big = object->AddComponent<BigPart>();
    auto* part = object->AddComponent<Part>();
    auto* spinner = object->AddComponent<Spinner>();
    GameObject* plain = scene.CreateObject("Plain");
    auto* plainPart = plain->AddComponent<Part>();
    // The second round repeats the same questions, so answers kept from the first are checked as
    // well, misses included.
    for (int round = 0; round < 2; ++round) {
        // BigPart counts as a Part and was added first, so it comes before the plain Part.
        EXPECT_EQ(object->GetComponent<Part>(), big);
        EXPECT_EQ(object->GetComponents<Part>(), (std::vector<Part*>{big, part}));
        EXPECT_EQ(object->GetComponent<BigPart>(), big);
        // Every component matches here, and the transform comes first, ahead of those added by the
        // test.
        EXPECT_EQ(object->GetComponent<Component>(), object->transform());
        // An assertion that stops the test, because the next line dereferences the result.
        ASSERT_EQ(object->GetComponent<Spinning>(), static_cast<Spinning*>(spinner));
        EXPECT_EQ(object->GetComponent<Spinning>()->turns, 3);
        EXPECT_EQ(plain->GetComponent<BigPart>(), nullptr);
        EXPECT_EQ(plain->GetComponent<Part>(), plainPart);
        EXPECT_EQ(plain->GetComponent<Spinner>(), nullptr);
    }
    // No frame follows: a component marked for destruction is left out of searches at once, even
    // though its removal comes later.
    Object::Destroy(big);
    EXPECT_EQ(object->GetComponent<Part>(), part);
    EXPECT_EQ(object->GetComponent<BigPart>(), nullptr);
}

// Every change a component search could see moves the version; reading the hierarchy does not.
TEST_F(HierarchyTest, VersionMovesWithEveryChangeASearchCouldSee) {
    struct Marker : Component {};
    GameObject* root = scene.CreateObject("Root");
    GameObject* child = scene.CreateObject("Child", root->transform());
    Marker* marker = child->AddComponent<Marker>();
    // Pairs a change with a name that is printed when the version fails to move.
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    // The order matters, as each entry builds on the state left by those before it. Disabling
    // precedes enabling so that both are real changes, and the final frame carries out the
    // destruction requested just before.
    const Case cases[] = {
        {"create", [&] { scene.CreateObject("Other"); }},
        {"add component", [&] { root->AddComponent<Marker>(); }},
        {"disable", [&] { marker->SetEnabled(false); }},
        {"enable", [&] { marker->SetEnabled(true); }},
        {"deactivate", [&] { child->SetActive(false); }},
        {"activate", [&] { child->SetActive(true); }},
        {"reparent", [&] { child->transform()->SetParent(nullptr); }},
        {"request destroy", [&] { Object::Destroy(marker); }},
        {"destroyed", [&] { engine.Frame(); }},
    };
    for (const Case& c : cases) {
        uint64_t before = scene.hierarchyVersion();
        c.make();
        EXPECT_NE(scene.hierarchyVersion(), before) << c.change;
    }
    uint64_t before = scene.hierarchyVersion();
    // Neither a search nor a move affects which components a search finds, so the version must
    // stay as it is.
    root->GetComponentsInChildren<Marker>(true);
    child->transform()->SetPosition({1, 2, 3});
    EXPECT_EQ(scene.hierarchyVersion(), before);
}

TEST_F(HierarchyTest, DestroyingAParentRemovesItsChildrenAndTheirReferences) {
    GameObject* root = scene.CreateObject("Root");
    GameObject* child = scene.CreateObject("Child", root->transform());
    Ref<GameObject> childRef(child);
    // A delay of 0.5 seconds is 30 frames at 1/60 second. After 29 frames, about 0.483 seconds,
    // the child still exists; the next frame removes it with its parent.
    Object::Destroy(root, 0.5f);
    for (int i = 0; i < 29; ++i) engine.Frame();
    EXPECT_TRUE(childRef);
    engine.Frame();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene.objectCount(), 0);
}

class Nested : public Component {
public:
    std::vector<std::string> log;
    Coroutine Inner() {
        log.push_back("inner");
        co_await WaitForSeconds(0.1f);
        log.push_back("inner done");
    }
    Coroutine Outer() {
        log.push_back("outer");
        // Starts the inner coroutine immediately and continues only when it has finished, so
        // "outer done" comes after "inner done".
        co_await Inner();
        log.push_back("outer done");
    }
};

TEST_F(HierarchyTest, CoroutinesNestAndStopWithTheirOwner) {
    GameObject* object = scene.CreateObject("C");
    auto* nested = object->AddComponent<Nested>();
    nested->StartCoroutine(nested->Outer());
    EXPECT_EQ(nested->log, (std::vector<std::string>{"outer", "inner"}));
    // The inner wait of 0.1 seconds is 6 frames; the seventh leaves room for the resumption.
    for (int i = 0; i < 7; ++i) engine.Frame();
    EXPECT_EQ(nested->log.back(), "outer done");
    nested->log.clear();
    nested->StartCoroutine(nested->Outer());
    object->SetActive(false);  // deactivation stops coroutines for good
    object->SetActive(true);
    // Ten frames are about 0.167 seconds, longer than the wait. A coroutine that had survived the
    // deactivation would have logged its end by now.
    for (int i = 0; i < 10; ++i) engine.Frame();
    EXPECT_EQ(nested->log, (std::vector<std::string>{"outer", "inner"}));
}

}  // namespace
}  // namespace mw
