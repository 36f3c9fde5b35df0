// A level file that breaks what the gates, the goals or the obstacles rely on is refused at load,
// with one message naming the file and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/core/data_loader.h"
#include "platform/core/engine.h"
#include "platform/core/load_context.h"
#include "tests/platform/store/temp_folder.h"
#include "tests/support/linked_assets.h"

namespace mw {
namespace {

using Json = nlohmann::json;

// One way to spoil one file. The name also becomes the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct Case {
    const char* name;
    const char* file;  // under assets/
    std::function<void(Json&)> damage;
    const char* field;  // named in the refusal
};

// Takes the component by position: the one holding pointsGates must stay first in the layout
// template, or the cases built on this would damage something else.
Json& LevelComponent(Json& layout) { return layout["components"][0]; }

// Searches by type, so the order of the components does not matter. The throw comes outside the
// test's try block, so a template without the component fails the test instead of passing
// undamaged.
Json& CrushComponent(Json& obstacle) {
    for (Json& component : obstacle["components"])
        if (component["type"] == "CrushObstacle") return component;
    throw std::runtime_error("no CrushObstacle");
}

// Each entry changes a single thing in a file that otherwise loads, so the refusal can be traced
// to it. FallingStops, for example, drops from 2 to 1, while StopsShortOfTheLastGate rises
// properly but ends too early.
const Case kCases[] = {
    {"ShortTimetable", "data/levels/Level3.json", [](Json& d) { d["dilay"] = {1.0, 2.0}; }, "dilay"},
    {"NegativeDelay", "data/levels/Level3.json", [](Json& d) { d["dilay"][1] = -1.0; }, "dilay"},
    {"NoStops", "data/levels/Level3.json", [](Json& d) { d["indexToStop"] = Json::array(); }, "indexToStop"},
    {"FallingStops", "data/levels/Level3.json", [](Json& d) { d["indexToStop"] = {2, 1, 4}; }, "indexToStop"},
    {"StopsShortOfTheLastGate", "data/levels/Level3.json", [](Json& d) { d["indexToStop"] = {1, 2}; }, "indexToStop"},
    {"StopPastTheGates", "data/levels/Level3.json", [](Json& d) { d["indexToStop"] = {9}; }, "indexToStop"},
    {"UnknownGateType", "data/levels/Level3.json", [](Json& d) { d["gateTypes"][0] = 5; }, "gateTypes"},
    {"NoGatePoints", "templates/Level3.json", [](Json& d) { LevelComponent(d)["pointsGates"] = Json::array(); },
     "pointsGates"},
    {"GatePointTwice", "templates/Level3.json",
     [](Json& d) {
         // Appending the first point again leaves the existing entries as they were, so the
         // repetition is what has to be noticed.
         Json& points = LevelComponent(d)["pointsGates"];
         points.push_back(points[0]);
     },
     "pointsGates"},
    {"MissingGatePoint", "templates/Level3.json", [](Json& d) { LevelComponent(d)["pointsGates"][0] = "GatePoints/Nowhere"; },
     "pointsGates"},
    {"FewerPiecesThanHealth", "templates/Obstacle.json", [](Json& d) { CrushComponent(d)["healthObstacle"] = 4; },
     "normalObstacle"},
    {"BrokenPieceTwice", "templates/Obstacle.json",
     [](Json& d) {
         // Overwrites the third piece with the first, so the list keeps its length and a check of
         // the count alone would not catch it.
         Json& broken = CrushComponent(d)["crushObstacle"];
         broken[2] = broken[0];
     },
     "crushObstacle"},
    {"GateWithTwoGroups", "templates/Gate.json", [](Json& d) { d["components"][0]["groupEnemys"].erase(2); },
     "groupEnemys"},
    {"NineLevels", "scenes/Level.json",
     [](Json& d) {
         // The spawner is found by name among the scene's objects. Erasing index 9 removes the
         // tenth entry and leaves nine.
         for (Json& object : d["objects"])
             if (object["name"] == "LevelSpawner") object["components"][0]["levelSettings"].erase(9);
     },
     "levelSettings"},
};

class LevelValidationTest : public ::testing::TestWithParam<Case> {};

TEST_P(LevelValidationTest, IsRefusedNamingTheFileAndTheField) {
    const Case& c = GetParam();
    TempFolder folder;
    std::filesystem::path damaged = folder.path() / "damaged.json";
    Json json = Json::parse(std::ifstream(std::filesystem::path(MW_TEST_ASSET_DIR) / c.file));
    c.damage(json);
    std::ofstream(damaged) << json.dump(2);
    // The engine gets an asset root of its own, in which the damaged copy is to stand for c.file.
    // The bundled file is only read, and the refusal has to name the path under this root.
    std::string assets = test::LinkedAssets(folder.path(), {{c.file, damaged}});
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, assets}};
    try {
        DataLoader::CheckAll(engine.resources(), engine.buildScenes());
        // Reached only when nothing was thrown. An exception of another type than DataError passes
        // the catch below and fails the test as well.
        FAIL() << c.name << " loaded";
    } catch (const DataError& refusal) {
        std::string message = refusal.what();
        EXPECT_NE(message.find(std::string(assets) + "/" + c.file), std::string::npos) << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << message;
        // A line break would mean that several complaints were joined, or that the message runs
        // over more than one line.
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one message: " << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LevelValidationTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The counterpart to the cases above: the same check accepts the undamaged assets, so those
// refusals come from the damage.
TEST(LevelValidation, EveryBundledLevelLoads) {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    EXPECT_NO_THROW(DataLoader::CheckAll(engine.resources(), engine.buildScenes()));
}

}  // namespace
}  // namespace mw
