#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/app/run_helper.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

// The game on a copy of its data, so the cache beside it is the test's own.
class NavScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(MW_TEST_ASSET_DIR, assets, fs::copy_options::recursive);
        fs::remove_all(assets / "navmesh");  // meshes the bundled data may have cached already
        unsetenv("MONOWHEEL_NAV_CACHE");     // the game's own choice of folder, as a player has it
    }
    void TearDown() override {
        setenv("MONOWHEEL_NAV_CACHE", "", 1);
        fs::remove_all(root);
    }

    nlohmann::json LevelNav() {
        test::RunResult run = test::RunGame("--headless --scene 2 --frames 2 --assets " + assets.string() +
                                            " --save-dir " + (root / "save").string() + " --report -");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return nlohmann::json::parse(run.out.substr(run.out.find('{')))["nav"];
    }

    fs::path root = test::MakeTempDir("nav-scenario");
    fs::path assets = root / "assets";
};

TEST_F(NavScenarioTest, LevelLoadsItsMeshFromTheCacheBesideTheDataUntilTheLayoutChanges) {
    nlohmann::json first = LevelNav();
    EXPECT_EQ(first["source"], "built");
    EXPECT_GT(first["polygons"].get<int>(), 10);
    fs::path file = first["cache_file"].get<std::string>();
    EXPECT_EQ(file.parent_path(), assets / "navmesh");
    EXPECT_TRUE(fs::exists(file));

    nlohmann::json second = LevelNav();
    EXPECT_EQ(second["source"], "cache");
    EXPECT_EQ(second["cache_file"], first["cache_file"]);

    // The first layout's ground grows by a metre.
    fs::path layout = assets / "templates" / "Level1.json";
    nlohmann::json level = nlohmann::json::parse(std::ifstream(layout));
    nlohmann::json* ground = nullptr;
    for (auto& child : level["children"])
        if (child["name"] == "Ground") ground = &child;
    ASSERT_NE(ground, nullptr);
    (*ground)["scale"][0] = (*ground)["scale"][0].get<float>() + 1.0f;
    std::ofstream(layout) << level.dump(2);

    nlohmann::json changed = LevelNav();
    EXPECT_EQ(changed["source"], "built");
    EXPECT_NE(changed["cache_file"], first["cache_file"]);
    EXPECT_EQ(LevelNav()["source"], "cache");
}

}  // namespace
}  // namespace mw
