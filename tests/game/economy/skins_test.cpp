/*
 * Checks the skin assets and the component that puts the chosen skin on display in the lobby
 * scene. The fixture gives saves and analytics a temporary folder, loads a scene and looks up its
 * MonowheelSkins. The tests then compare separate views of one state: the index the component
 * reports, the model object under the spawn point and the number stored under "indexSkin". Skins
 * are changed through the console command or by SetNewSkin directly. Load has to come first,
 * because both skins and Model() depend on the active scene.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "game/economy/monowheel_field.h"
#include "game/economy/monowheel_skins.h"
#include "platform/anim/animator.h"
#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/analytics.h"
#include "platform/store/save_system.h"
#include "tests/platform/store/temp_folder.h"

namespace mw {
namespace {

constexpr int kSkinCount = 11;
constexpr int kLobbyScene = 1;

// Indices count from zero but model names from one: index 0 gives "MonowheelSkin1" and index 10
// gives "MonowheelSkin11".
std::string ModelName(int index) { return "MonowheelSkin" + std::to_string(index + 1); }

// The skin holder of a scene, its model and the store, on a fresh save folder.
class SkinsTest : public ::testing::Test {
protected:
    // The save system is registered before a test body runs, so a test can store an index ahead of
    // the scene load that reads it.
    void SetUp() override {
        engine.AddSystem<SaveSystem>(save.path());
        Analytics::SetFolder(save.path().string());
    }
    // Runs one frame after the load, so tests see the scene after its first update. The skins
    // pointer is looked up again on each call, since a second load puts another component in
    // place; keep no reference from an earlier call.
    MonowheelSkins& Load(int scene) {
        EXPECT_TRUE(engine.LoadSceneNow(scene));
        engine.Frame();
        skins = engine.activeScene().FindObjectOfType<MonowheelSkins>();
        EXPECT_NE(skins, nullptr);
        return *skins;
    }
    // The one model under the spawn point (objects being destroyed left out).
    GameObject* Model() {
        Transform* point = engine.activeScene().Find("LobbyMonowheel/Body")->transform();
        GameObject* found = nullptr;
        for (int i = 0; i < point->childCount(); ++i) {
            Transform* child = point->GetChild(i);
            // A replaced model stays among the children until its destruction is carried out, so
            // without the first check it would count as a second model. rfind with position 0
            // tests for a prefix and does not search the rest of the name.
            if (child->gameObject()->isDestroying() || child->gameObject()->name().rfind("MonowheelSkin", 0) != 0) continue;
            // The loop goes on after a match so that a leftover model is reported; with two
            // matches the later child is returned.
            EXPECT_EQ(found, nullptr) << "a second model";
            found = child->gameObject();
        }
        return found;
    }
    // The default -100 is neither a valid index nor one of the bad values the tests store, so
    // reading it back means that nothing was saved.
    int StoredIndex() const { return SaveSystem::Load<int>("indexSkin", -100); }
    // ASSERT_TRUE leaves only this helper: a refused command is recorded as a failure, but the
    // calling test carries on.
    void Exec(const std::string& command) {
        CommandResult result = Console::Get().Execute(command);
        ASSERT_TRUE(result.ok) << command << ": " << result.message;
    }

    // Declared before the engine, so it is built first and destroyed last; the folder object
    // outlives the engine that saves into it.
    TempFolder save;
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    MonowheelSkins* skins = nullptr;
};

// Walks the assets Skin1 to Skin11 in order and compares neighbours: health and scale must
// strictly rise and shootingSpeed must strictly fall while staying above zero. It needs no saves,
// so it builds its own engine instead of using the fixture.
TEST(SkinAssets, ElevenSkinsGrowInStrengthEachWithItsOwnModel) {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    engine.ResetScene("Skins");
    std::set<std::string> looks;
    SO_MonowheelSkin* previous = nullptr;
    for (int i = 0; i < kSkinCount; ++i) {
        auto* skin = Resources::Load<SO_MonowheelSkin>("Skin" + std::to_string(i + 1));
        ASSERT_NE(skin, nullptr) << i;
        EXPECT_EQ(skin->skinPrefab.name, ModelName(i));
        if (previous) {
            EXPECT_GT(skin->health, previous->health) << i;
            EXPECT_LT(skin->shootingSpeed, previous->shootingSpeed) << i;
            EXPECT_GT(skin->scale, previous->scale) << i;
        }
        EXPECT_GT(skin->shootingSpeed, 0.0f);
        GameObject* model = Instantiate(skin->skinPrefab);
        ASSERT_NE(model, nullptr) << i;
        std::string look;
        // Joins the name and colour of the rendered parts into one text per skin. Mesh shape does
        // not enter it, so two skins with the same part names and colours would count as equal.
        model->VisitSubtree(true, [&](const GameObject& part) {
            if (auto* renderer = part.GetComponent<MeshRenderer>())
                look += (std::ostringstream() << part.name() << renderer->sharedMaterial->color << ";").str();
            return true;
        });
        // An empty text means that no part of the model has a renderer.
        EXPECT_FALSE(look.empty()) << i;
        looks.insert(look);
        previous = skin;
    }
    // The set drops duplicates, so its size reaches 11 only if no two texts are the same.
    EXPECT_EQ(looks.size(), static_cast<size_t>(kSkinCount)) << "every skin looks different";
}

// The stored value goes from the default -100 to 0 with no skin chosen, which shows that loading
// the lobby itself writes the index.
TEST_F(SkinsTest, AFreshInstallShowsSkinZeroAndStoresItAtOnce) {
    EXPECT_EQ(StoredIndex(), -100);
    MonowheelSkins& lobby = Load(kLobbyScene);
    EXPECT_EQ(lobby.GetIndexSkin(), 0);
    ASSERT_NE(Model(), nullptr);
    EXPECT_EQ(Model()->name(), ModelName(0));
    EXPECT_EQ(StoredIndex(), 0);
    GameObject* display = engine.activeScene().Find("LobbyMonowheel");
    EXPECT_NE(display->GetComponent<Animator>(), nullptr) << "the display keeps its animator";
}

TEST_F(SkinsTest, TheLobbyShowsTheSavedSkin) {
    SaveSystem::Save("indexSkin", 6);
    Load(kLobbyScene);
    ASSERT_NE(Model(), nullptr);
    EXPECT_EQ(Model()->name(), ModelName(6));
    EXPECT_FLOAT_EQ(Model()->transform()->localScale().x, skins->GetSkin()->scale);
}

TEST_F(SkinsTest, AnOutOfRangeStoredSkinFallsBackToSkinZeroWithAWarning) {
    // Valid indices run from 0 to 10, so these are one below the range, one past its end (11) and
    // one far outside.
    for (int stored : {-1, kSkinCount, 999}) {
        SaveSystem::Save("indexSkin", stored);
        // Created inside the loop and before the load, so the count of one warning below applies
        // to this stored value alone.
        LogCapture log;
        MonowheelSkins& lobby = Load(kLobbyScene);
        EXPECT_EQ(lobby.GetIndexSkin(), 0) << stored;
        EXPECT_EQ(lobby.GetSkin(), lobby.skins.front()) << stored;
        ASSERT_NE(Model(), nullptr) << stored;
        EXPECT_EQ(Model()->name(), ModelName(0)) << stored;
        EXPECT_EQ(log.Count(LogLevel::Warning, "\"indexSkin\""), 1) << stored;
        // The fallback replaces the bad number in the store too, so a later load finds a valid
        // index.
        EXPECT_EQ(StoredIndex(), 0) << stored;
    }
}

TEST_F(SkinsTest, EquippingBuildsTheSkinsModelAtItsScaleAndStoresIt) {
    Load(kLobbyScene);
    auto* field = engine.activeScene().FindObjectOfType<MonowheelField>();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->gameObject()->CompareTag("MonowheelField"));
    EXPECT_EQ(field->gameObject()->GetComponentInParent<MonowheelSkins>(), skins);
    // Index 10 is the last valid one; going from 10 to 10 must still give a different model
    // object.
    for (int index : {4, 10, 10, 0}) {  // the same skin twice rebuilds it
        // Exec runs no frame, so the old model is only marked for destruction and its pointer can
        // still be read below. Do not use it after engine.Frame().
        GameObject* before = Model();
        Exec("skin " + std::to_string(index));
        EXPECT_TRUE(before->isDestroying()) << index;
        ASSERT_NE(Model(), nullptr) << index;
        EXPECT_NE(Model(), before) << index;
        EXPECT_EQ(Model()->name(), ModelName(index));
        float scale = skins->skins[index]->scale;
        EXPECT_EQ(Model()->transform()->localScale(), Vector3(scale, scale, scale)) << index;
        EXPECT_EQ(StoredIndex(), index);
        EXPECT_TRUE(field->effect->isPlaying()) << index;
        // The effect already plays when the command returns, but the animator state is checked
        // only after a frame has updated it.
        engine.Frame();
        EXPECT_TRUE(field->anim->IsInState("SkinChange")) << index;
    }
}

TEST_F(SkinsTest, TheSkinCommandRefusesBadIndices) {
    Load(kLobbyScene);
    // One past the last index, a negative index, a word, a missing argument and one argument too
    // many.
    for (const char* command : {"skin 11", "skin -1", "skin x", "skin", "skin 1 2"}) {
        CommandResult result = Console::Get().Execute(command);
        EXPECT_FALSE(result.ok) << command;
    }
    EXPECT_NE(Console::Get().Execute("skin 11").message.find("0 to 10"), std::string::npos);
    EXPECT_EQ(skins->GetIndexSkin(), 0);
    // An empty scene holds no skin component, so even the valid index 1 has to be refused.
    engine.ResetScene("Empty");
    EXPECT_FALSE(Console::Get().Execute("skin 1").ok);
}

// Unlike a bad stored index, which falls back to skin zero with a warning, a bad argument returns
// false, logs one error and changes nothing. The unchanged model pointer shows that no rebuild
// took place.
TEST_F(SkinsTest, SetNewSkinRefusesAnIndexOutsideTheList) {
    Load(kLobbyScene);
    GameObject* model = Model();
    LogCapture log;
    EXPECT_FALSE(skins->SetNewSkin(kSkinCount));
    EXPECT_EQ(log.Count(LogLevel::Error, "no skin 11"), 1);
    EXPECT_EQ(Model(), model);
    EXPECT_EQ(skins->GetIndexSkin(), 0);
}

}  // namespace
}  // namespace mw
