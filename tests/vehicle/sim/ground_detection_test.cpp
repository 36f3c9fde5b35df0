/*
 * Checks how a surface is found under a wheel: a scene-wide registry maps ground kinds to their
 * configs, and ground entities on objects or terrains say which kind lies at a point. An object
 * entity has one kind throughout, while a terrain entity reduces its alphamap to one dominant
 * layer per cell and maps that layer to a kind. Registries and terrains are set up while inactive
 * and do their start-up work on activation, so configs and painted cells have to be in place by
 * then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/terrain_data.h"
#include "vehicle/sim/ground_detection.h"
#include "vehicle/sim/object_ground_entity.h"
#include "vehicle/sim/terrain_ground_entity.h"

namespace mw {
namespace {

// Sets just the caption, kind and stiffness; the other fields keep their defaults. Tests tell
// records apart by the stiffness.
GroundConfig Config(GroundType type, float stiffness) {
    GroundConfig config;
    config.Caption = std::string(ToString(type));
    config.GroundType = type;
    config.WheelStiffness = stiffness;
    return config;
}

struct GroundFixture : ::testing::Test {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};

    // Adds a registry to an inactive object, fills it and only then activates it, so that its
    // start-up indexes the given configs instead of an empty list. The returned pointer may be a
    // registry that is already being destroyed, if the scene had one before.
    GroundDetection* MakeRegistry(std::vector<GroundConfig> configs, GroundType defaultType = GroundType::Asphalt) {
        GameObject* object = GameObject::Create("GroundDetection");
        object->SetActive(false);
        auto* registry = object->AddComponent<GroundDetection>();
        registry->Configs = std::move(configs);
        registry->DefaultGroundType = defaultType;
        object->SetActive(true);
        return registry;
    }
};

TEST_F(GroundFixture, ConfigsAreIndexedByKindWithTheDefaultAsFallback) {
    MakeRegistry({Config(GroundType::Asphalt, 1.0f), Config(GroundType::Sand, 0.45f)});
    EXPECT_FLOAT_EQ(GroundDetection::GetGroundConfig(GroundType::Sand)->WheelStiffness, 0.45f);
    const GroundConfig* gravel = GroundDetection::GetGroundConfig(GroundType::Gravel);
    ASSERT_NE(gravel, nullptr);
    EXPECT_EQ(gravel->GroundType, GroundType::Asphalt);
    // Same pointer, not just an equal kind: the fallback hands out the default record itself.
    EXPECT_EQ(gravel, GroundDetection::GetDefaultGroundConfig());
}

TEST_F(GroundFixture, DefaultKindWithoutRecordGivesNoDefault) {
    MakeRegistry({Config(GroundType::Sand, 0.45f)}, GroundType::Dirt);
    // No record exists for Dirt, so there is nothing to fall back on: a missing kind now gives
    // null, while kinds that have a record are still found.
    EXPECT_EQ(GroundDetection::Instance()->DefaultGroundConfig, nullptr);
    EXPECT_EQ(GroundDetection::GetGroundConfig(GroundType::Gravel), nullptr);
    EXPECT_NE(GroundDetection::GetGroundConfig(GroundType::Sand), nullptr);
}

TEST_F(GroundFixture, DuplicateKindKeepsTheFirstRecord) {
    LogCapture log;
    MakeRegistry({Config(GroundType::Sand, 0.45f), Config(GroundType::Sand, 0.9f), Config(GroundType::Sand, 0.1f)});
    // One error for each surplus record: three Sand entries give two errors, and the first, 0.45,
    // stays in use.
    EXPECT_EQ(log.Count(LogLevel::Error, "Has duplicate type configs"), 2);
    EXPECT_FLOAT_EQ(GroundDetection::GetGroundConfig(GroundType::Sand)->WheelStiffness, 0.45f);
}

TEST_F(GroundFixture, SceneWithoutRegistryAnswersEmpty) {
    LogCapture log;
    const GroundConfig* config = GroundDetection::GetGroundConfig(GroundType::Sand);
    // Without a registry the lookup by kind returns an empty config rather than null, so a caller
    // can read a stiffness of 0 from it. The entity lookup below does return null, and the two
    // calls together log two errors.
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->WheelStiffness, 0.0f);
    EXPECT_EQ(config->GroundType, GroundType::Default);
    EXPECT_EQ(GroundDetection::GetGroundEntity(GameObject::Create("Road")), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Scene without GroundDetection"), 2);
}

// Unlike a lookup by kind, asking for the default config in a scene without a registry creates
// one.
TEST_F(GroundFixture, DefaultConfigMakesTheRegistryFromTheTemplate) {
    LogCapture log;
    const GroundConfig* config = GroundDetection::GetDefaultGroundConfig();
    EXPECT_EQ(log.Count(LogLevel::Debug, "GroundDetection has been created"), 1) << "a debug message, shown with --verbose";
    ASSERT_NE(GroundDetection::Instance(), nullptr);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GroundType, GroundType::Asphalt);
    // The shipped surfaces: asphalt grips, loose ground less, sand least.
    auto stiffness = [](GroundType type) { return GroundDetection::GetGroundConfig(type)->WheelStiffness; };
    // A kind absent from the template would come back as the default record, so comparing the
    // returned kind with the requested one exposes any gap up to Desert.
    for (int type = 0; type <= static_cast<int>(GroundType::Desert); ++type)
        EXPECT_EQ(GroundDetection::GetGroundConfig(static_cast<GroundType>(type))->GroundType, static_cast<GroundType>(type));
    EXPECT_GT(stiffness(GroundType::Asphalt), stiffness(GroundType::Gravel));
    EXPECT_GT(stiffness(GroundType::Gravel), stiffness(GroundType::Sand));
    EXPECT_LT(stiffness(GroundType::Sand), 0.5f);

    // Drops the first creation message, so the check below sees only what the second call logs.
    log.Clear();
    GroundDetection::GetDefaultGroundConfig();
    EXPECT_FALSE(log.Contains("GroundDetection has been created"));
}

TEST_F(GroundFixture, SecondRegistryRemovesItself) {
    GroundDetection* first = MakeRegistry({Config(GroundType::Sand, 0.45f)});
    GroundDetection* second = MakeRegistry({Config(GroundType::Sand, 0.9f)});
    EXPECT_EQ(GroundDetection::Instance(), first);
    // Destruction is only marked at this point, so the pointer can still be read.
    EXPECT_TRUE(second->isDestroying());
    EXPECT_FLOAT_EQ(GroundDetection::GetGroundConfig(GroundType::Sand)->WheelStiffness, 0.45f);
}

TEST_F(GroundFixture, EntitiesAreCachedPerObjectEvenWhenAbsent) {
    MakeRegistry({Config(GroundType::Asphalt, 1.0f), Config(GroundType::Dirt, 0.75f)});
    GameObject* track = GameObject::Create("Track");
    auto* entity = track->AddComponent<ObjectGroundEntity>();
    entity->GroundType = GroundType::Dirt;
    GameObject* wall = GameObject::Create("Wall");

    EXPECT_EQ(GroundDetection::GetGroundEntity(track), entity);
    EXPECT_EQ(GroundDetection::GetGroundEntity(wall), nullptr);
    // The position plays no part for an object entity: a point far from the track still gives its
    // Dirt record.
    EXPECT_EQ(entity->GetGroundConfig({100, 0, 100})->WheelStiffness, 0.75f);

    wall->AddComponent<ObjectGroundEntity>();
    EXPECT_EQ(GroundDetection::GetGroundEntity(wall), nullptr);  // the first answer stands
    // The wall's null answer takes an entry too, which is why a component added after the first
    // lookup goes unnoticed.
    EXPECT_EQ(GroundDetection::Instance()->GroundsDictionary.size(), 2u);
}

// A flat terrain of width x height alphamap cells, 2 m each, with two layers; every cell is
// layer 0 unless painted.
struct TerrainFixture : GroundFixture {
    // Owned by the fixture; the terrain collider is given only a raw pointer to it.
    std::unique_ptr<TerrainData> data = std::make_unique<TerrainData>();

    // Starts the alphamap afresh, so call it before Paint. Weights are stored cell by cell with
    // two per cell: a 4 x 4 map covers 8 x 8 m and has 32 weights, the even indexes belonging to
    // layer 0.
    void MakeData(int width, int height) {
        data->heightmapResolution = 2;
        data->heights = {0, 0, 0, 0};
        data->size = Vector3(2.0f * width, 1, 2.0f * height);
        data->alphamapWidth = width;
        data->alphamapHeight = height;
        data->alphamapLayers = 2;
        data->alphamaps.assign(static_cast<size_t>(width) * height * 2, 0.0f);
        for (int i = 0; i < width * height; ++i) data->alphamaps[i * 2] = 1.0f;
    }
    // Cells run along x first, then z: in a map 4 wide, cell (3, 2) is number 11 and its weights
    // are at 22 and 23. The weights are stored as given and need not add up to 1.
    void Paint(int x, int z, float layer0, float layer1) {
        size_t cell = (static_cast<size_t>(z) * data->alphamapWidth + x) * 2;
        data->alphamaps[cell] = layer0;
        data->alphamaps[cell + 1] = layer1;
    }
    // Activation bakes the dominant layers from the alphamap, so all painting has to be done
    // before this call. The corner is the terrain's origin, from which cells are counted.
    TerrainGroundEntity* MakeTerrain(Vector3 corner, std::vector<TerrainGroundConfig> configs) {
        GameObject* object = GameObject::Create("Terrain");
        object->SetActive(false);
        object->transform()->SetPosition(corner);
        object->AddComponent<TerrainCollider>()->terrainData = data.get();
        auto* entity = object->AddComponent<TerrainGroundEntity>();
        entity->GroundConfigs = std::move(configs);
        object->SetActive(true);
        return entity;
    }
};

TEST_F(TerrainFixture, BakeKeepsTheHeaviestLayerWithTiesToTheLower) {
    MakeData(4, 4);
    Paint(0, 0, 0.5f, 0.5f);
    Paint(1, 0, 0.2f, 0.8f);
    Paint(2, 0, 0.0f, 0.0f);
    Paint(3, 2, 0.1f, 0.9f);
    LogCapture log;
    TerrainGroundEntity* entity = MakeTerrain({}, {});
    EXPECT_TRUE(log.Contains("Dominant textures cached"));
    EXPECT_FLOAT_EQ(entity->StepX, 2.0f);
    EXPECT_FLOAT_EQ(entity->StepZ, 2.0f);
    // The baked grid is ordered the other way round from the alphamap: the index is x * height +
    // z, so cell (3, 2) is entry 14 here but cell 11 in the alphamap.
    ASSERT_EQ(entity->DominateTextures.size(), 16u);
    EXPECT_EQ(entity->DominateTextures[4 * 0 + 0], 0);  // (0.5, 0.5)
    EXPECT_EQ(entity->DominateTextures[4 * 1 + 0], 1);  // (0.2, 0.8)
    EXPECT_EQ(entity->DominateTextures[4 * 2 + 0], 0);  // all zero
    EXPECT_EQ(entity->DominateTextures[4 * 3 + 2], 1);
    // Cell (2, 3) was not painted; it would read 1 if the bake swapped x and z, since (3, 2) was.
    EXPECT_EQ(entity->DominateTextures[4 * 2 + 3], 0);
}

TEST_F(TerrainFixture, LookupMapsTheCellLayerToItsSurface) {
    MakeRegistry({Config(GroundType::Asphalt, 1.0f), Config(GroundType::Sand, 0.45f), Config(GroundType::Dirt, 0.75f)});
    MakeData(4, 4);
    Paint(2, 0, 0.2f, 0.8f);
    TerrainGroundEntity* entity = MakeTerrain({10, 0, 20}, {{"Rock", 0, GroundType::Dirt}, {"Sand", 1, GroundType::Sand}});
    // 2.5 cells along x and 0.9 along z from the corner: cell (2, 0).
    EXPECT_EQ(entity->GetGroundConfig({10 + 2.5f * 2, 0, 20 + 0.9f * 2})->GroundType, GroundType::Sand);
    EXPECT_EQ(entity->GetGroundConfig({10 + 0.5f * 2, 0, 20 + 0.9f * 2})->GroundType, GroundType::Dirt);
}

TEST_F(TerrainFixture, PointsOutsideTheGridReadTheNearestEdgeCell) {
    MakeRegistry({Config(GroundType::Asphalt, 1.0f), Config(GroundType::Sand, 0.45f)});
    MakeData(4, 4);
    Paint(3, 3, 0.0f, 1.0f);
    TerrainGroundEntity* entity = MakeTerrain({}, {{"Sand", 1, GroundType::Sand}});
    // 8 m / 2 m gives cell 4 on both axes, one past the last, and is held to 3, the painted
    // corner.
    EXPECT_EQ(entity->DominantLayerAt({8.0f, 0, 8.0f}), 1);    // exactly on the far corner
    EXPECT_EQ(entity->DominantLayerAt({50.0f, 0, 50.0f}), 1);  // beyond it
    // Each axis is limited by itself: x is held to 0 while z = 7 m stays in cell 3, giving the
    // unpainted cell (0, 3).
    EXPECT_EQ(entity->DominantLayerAt({-3.0f, 0, 7.0f}), 0);   // before the near edge
    EXPECT_EQ(entity->GetGroundConfig({9.0f, 0, 9.0f})->GroundType, GroundType::Sand);
    // Layer 0 has no record: the entity's default kind.
    EXPECT_EQ(entity->GetGroundConfig({-3.0f, 0, -3.0f})->GroundType, GroundType::Asphalt);
}

// With 4 x 2 cells a mixed-up stride shows: x * 2 + z puts cell (3, 1) at entry 7 of 8, while x *
// 4 + z would give 13, past the end.
TEST_F(TerrainFixture, NonSquareAlphamapIndexesRowsByItsLength) {
    MakeData(4, 2);
    Paint(3, 1, 0.0f, 1.0f);
    Paint(1, 0, 0.0f, 1.0f);
    TerrainGroundEntity* entity = MakeTerrain({}, {});
    ASSERT_EQ(entity->DominateTextures.size(), 8u);
    for (int x = 0; x < 4; ++x)
        for (int z = 0; z < 2; ++z)
            EXPECT_EQ(entity->DominantLayerAt({x * 2.0f + 1, 0, z * 2.0f + 1}), (x == 3 && z == 1) || (x == 1 && z == 0))
                << x << ", " << z;
}

TEST_F(TerrainFixture, TextureLayerListedTwiceKeepsTheFirstMapping) {
    MakeRegistry({Config(GroundType::Asphalt, 1.0f), Config(GroundType::Sand, 0.45f), Config(GroundType::Dirt, 0.75f)});
    MakeData(2, 2);
    Paint(0, 0, 0.0f, 1.0f);
    LogCapture log;
    TerrainGroundEntity* entity =
        MakeTerrain({}, {{"Sand", 1, GroundType::Sand}, {"Dirt", 1, GroundType::Dirt}, {"Mud", 1, GroundType::Dirt}});
    // Three entries claim layer 1; the second and third are refused with an error each.
    EXPECT_EQ(log.Count(LogLevel::Error, "[TerrainGroundDetection.GroundConfigs] The value [1] is already in the dictionary"), 2);
    EXPECT_EQ(entity->GetGroundConfig({0.5f, 0, 0.5f})->GroundType, GroundType::Sand);
}

TEST_F(TerrainFixture, ABakeInTheSceneDataIsKept) {
    MakeData(2, 2);
    GameObject* object = GameObject::Create("Terrain");
    object->SetActive(false);
    object->AddComponent<TerrainCollider>()->terrainData = data.get();
    auto* entity = object->AddComponent<TerrainGroundEntity>();
    // Differs on purpose from what the alphamap would give, which is layer 0 everywhere, so the 1
    // read at cell (0, 0) below proves that the stored bake was used.
    entity->DominateTextures = {1, 1, 1, 0};
    entity->StepX = entity->StepZ = 2.0f;
    LogCapture log;
    object->SetActive(true);
    EXPECT_FALSE(log.Contains("Dominant textures cached"));
    EXPECT_EQ(entity->DominantLayerAt({3, 0, 3}), 0);
    EXPECT_EQ(entity->DominantLayerAt({1, 0, 1}), 1);
}

}  // namespace
}  // namespace mw
