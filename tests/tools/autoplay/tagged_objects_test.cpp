/*
 * Checks a kept search for tagged objects against the scene itself. The fixture builds a group of
 * two tagged enemies, each with an inactive child as its part, and holds one TaggedObjects through
 * a test, so what it keeps between calls is under test too. One test compares Search with a plain
 * lookup after each of a series of changes; the other calls Search once and then Follow, which
 * stays with the objects found then and reads their parts anew.
 */
#include "tools/autoplay/tagged_objects.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"

namespace mw {
namespace {

class TaggedObjectsTest : public ::testing::Test {
protected:
    GameObject* MakeEnemy(const char* name) {
        GameObject* enemy = scene.CreateObject(name, group->transform());
        enemy->SetTag("Enemy");
        scene.CreateObject("BodyDie", enemy->transform())->SetActive(false);
        return enemy;
    }

    // What a fresh search of the scene finds: each tagged object with its "BodyDie", shown or not.
    std::vector<std::pair<GameObject*, GameObject*>> Searched() const {
        std::vector<std::pair<GameObject*, GameObject*>> found;
        for (GameObject* enemy : scene.FindWithTag("Enemy")) {
            Transform* body = enemy->transform()->Find("BodyDie");
            found.emplace_back(enemy, body ? body->gameObject() : nullptr);
        }
        return found;
    }

    static std::vector<std::pair<GameObject*, GameObject*>> Kept(const std::vector<TaggedObjects::Found>& kept) {
        std::vector<std::pair<GameObject*, GameObject*>> found;
        for (const TaggedObjects::Found& f : kept) found.emplace_back(f.object.get(), f.parts.at(0).get());
        return found;
    }

    // Initialisation runs in declaration order: the engine provides the scene, and MakeEnemy needs
    // both scene and group, so the two enemies have to stay declared below them.
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    Scene& scene = engine.activeScene();
    GameObject* group = scene.CreateObject("Enemies");
    GameObject* first = MakeEnemy("First");
    GameObject* second = MakeEnemy("Second");
    TaggedObjects enemies{"Enemy", {"BodyDie"}};
};

TEST_F(TaggedObjectsTest, AnswersAsAFreshSearchAfterEveryChangeOfTheScene) {
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"a new one", [&] { MakeEnemy("Third"); }},
        {"one hidden", [&] { second->SetActive(false); }},
        {"shown again", [&] { second->SetActive(true); }},
        {"its body gone", [&] { Object::Destroy(first->transform()->Find("BodyDie")->gameObject()); }},
        {"the body removed", [&] { engine.Frame(); }},
        {"another body", [&] { scene.CreateObject("BodyDie", first->transform()); }},
        {"one moved first", [&] { second->transform()->SetParent(nullptr); }},
        {"one destroyed", [&] { Object::Destroy(second); }},
        {"and removed", [&] { engine.Frame(); }},
        {"the group gone", [&] { Object::Destroy(group); }},
    };
    // The cases share one scene and build on each other, so their order matters: the body and the
    // second enemy are each checked right after Destroy and again after the frame that removes
    // them. The vectors also compare by position, so the kept order must match a fresh search.
    for (const Case& c : cases) {
        c.make();
        EXPECT_EQ(Kept(enemies.Search(scene)), Searched()) << c.change;
    }
}

TEST_F(TaggedObjectsTest, FollowsThoseOfTheLastSearchWithTheirPartsAsTheyAreNow) {
    enemies.Search(scene);
    MakeEnemy("Third");
    GameObject* body = first->transform()->Find("BodyDie")->gameObject();
    body->transform()->SetParent(nullptr);
    std::vector<std::pair<GameObject*, GameObject*>> kept = Kept(enemies.Follow(scene));
    EXPECT_EQ(kept.size(), 2u) << "a new one waits for the next search";
    EXPECT_EQ(kept.at(0), std::make_pair(first, static_cast<GameObject*>(nullptr))) << "its body left it";
    body->transform()->SetParent(first->transform());
    EXPECT_EQ(Kept(enemies.Follow(scene)).at(0), std::make_pair(first, body));
    Object::Destroy(second);
    engine.Frame();
    // The removed enemy keeps its slot, so index 1 still stands for it and the others do not
    // shift.
    EXPECT_EQ(Kept(enemies.Follow(scene)).at(1).first, nullptr) << "a removed one reads as none";
}

}  // namespace
}  // namespace mw
