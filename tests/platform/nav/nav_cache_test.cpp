/*
 * Checks when a navigation mesh is built and when it is read back from disk. Each load lays out
 * the same kind of scene anew, asks its NavWorld for the mesh, and reads from the info whether it
 * was built or cached. The tests then change the layout, the build settings, the cached file or
 * the cache folder between loads. The cache folder is shared state in NavSystem, and the default
 * folder also depends on environment variables, so the order of these changes matters.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "nav_fixture.h"
#include "platform/core/log.h"
#include "tests/platform/store/temp_folder.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

// Loads a small layout (a floor and a crate) into a fresh scene each time, with the cache in a temporary folder.
class NavCacheTest : public NavTest {
protected:
    // Runs once the fixture's members exist, so the engine is already up when the folder is set.
    void SetUp() override { NavSystem::Get().SetCacheFolder(folder.path() / "navmesh"); }

    // The returned reference belongs to the current scene's NavWorld, and the next Load resets
    // that scene, so tests that compare loads keep a copy of the info. The crate's centre is
    // raised by half its height: the default stands on the floor over x 1 to 3 and z 2 to 4.
    const NavWorld::Info& Load(Vector3 crate = Vector3(2, 0, 3)) {
        Scene& fresh = engine.ResetScene("Layout");
        fresh.CreateObject("Floor")->AddComponent<BoxCollider>()->size = Vector3(20, 1, 20);
        fresh.Find("Floor")->transform()->SetPosition(Vector3(0, -0.5f, 0));
        GameObject* box = fresh.CreateObject("Crate");
        box->transform()->SetPosition(crate + Vector3(0, 0.5f, 0));
        box->AddComponent<BoxCollider>()->size = Vector3(2, 1, 2);
        NavWorld& loaded = fresh.GetWorld<NavWorld>();
        // Asking for the mesh comes first, so that the info read next describes how this mesh was
        // obtained.
        loaded.mesh();
        return loaded.info();
    }
    // Goes through the active scene because Load has reset the one the base fixture set up.
    std::vector<uint8_t> MeshData() { return engine.activeScene().GetWorld<NavWorld>().mesh()->data(); }
    // The folder must exist by now, since the directory iterator throws on a missing one. Files in
    // subfolders are not counted.
    int CachedFiles() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder.path() / "navmesh")) count += entry.is_regular_file();
        return count;
    }

    TempFolder folder;
};

TEST_F(NavCacheTest, CachedMeshIsReusedOnASecondLoadAndRebuiltAfterTheLayoutChanges) {
    NavWorld::Info first = Load();
    EXPECT_EQ(first.source, NavMeshSource::Built);
    ASSERT_TRUE(fs::exists(first.cacheFile));
    EXPECT_EQ(fs::path(first.cacheFile).parent_path(), folder.path() / "navmesh");
    std::vector<uint8_t> built = MeshData();

    NavWorld::Info second = Load();
    EXPECT_EQ(second.source, NavMeshSource::Cache);
    EXPECT_EQ(second.cacheFile, first.cacheFile);
    EXPECT_EQ(second.polygons, first.polygons);
    EXPECT_EQ(MeshData(), built);

    NavWorld::Info moved = Load(Vector3(-3, 0, 3));
    EXPECT_EQ(moved.source, NavMeshSource::Built);
    EXPECT_NE(moved.cacheFile, first.cacheFile);
    EXPECT_NE(MeshData(), built);
    EXPECT_EQ(Load(Vector3(-3, 0, 3)).source, NavMeshSource::Cache);
    // One file for each crate position: the new layout adds its file beside the old one, and the
    // cached load adds none.
    EXPECT_EQ(CachedFiles(), 2);

    // Other build settings are another key too.
    NavSystem::Get().build.agentRadius = 0.4f;
    EXPECT_EQ(Load(Vector3(-3, 0, 3)).source, NavMeshSource::Built);
}

struct DamageCase {
    const char* name;
    // A plain function pointer, so the lambdas passed here cannot capture anything.
    void (*damage)(const fs::path& file);
};
class DamagedCacheTest : public NavCacheTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedCacheTest, DamagedFileIsBuiltAgainWithAWarningAndReplaced) {
    NavWorld::Info first = Load();
    std::vector<uint8_t> built = MeshData();
    GetParam().damage(first.cacheFile);
    {
        // Captures only the load that meets the damaged file, so the count of one warning covers
        // neither the first build nor the last load.
        LogCapture log;
        EXPECT_EQ(Load().source, NavMeshSource::Built);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(MeshData(), built);
    }
    // A cache hit here proves that the rebuild also wrote a good file over the damaged one.
    EXPECT_EQ(Load().source, NavMeshSource::Cache);
}
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedCacheTest,
    ::testing::Values(DamageCase{"Truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
                      DamageCase{"Empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
                      DamageCase{"FlippedByte",
                                 [](const fs::path& f) {
                                     // Opening for both reading and writing keeps the file's
                                     // contents; writing alone would truncate it. The put then
                                     // replaces a single byte.
                                     std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
                                     io.seekp(200);
                                     io.put('\x5a');
                                 }},
                      DamageCase{"OtherFormat",
                                 [](const fs::path& f) {
                                     std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
                                     io.seekp(8);
                                     io.put('\x7f');
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavCacheTest, UnwritableCacheStillGivesAMeshWithAWarning) {
    // A regular file in the middle of the path makes it impossible to create the cache folder
    // beneath it.
    std::ofstream(folder.path() / "blocked") << "a file where the folder should be";
    NavSystem::Get().SetCacheFolder(folder.path() / "blocked" / "navmesh");
    LogCapture log;
    EXPECT_EQ(Load().source, NavMeshSource::Built);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // Nothing could be stored by the first load, so the second has to build again.
    EXPECT_EQ(Load().source, NavMeshSource::Built);
}

TEST_F(NavCacheTest, WithoutACacheFolderNothingIsWritten) {
    NavSystem::Get().SetCacheFolder({});
    NavWorld::Info info = Load();
    EXPECT_EQ(info.source, NavMeshSource::Built);
    EXPECT_TRUE(info.cacheFile.empty());
    EXPECT_EQ(Load().source, NavMeshSource::Built);
    // SetUp had named this folder, so its absence also shows that naming a folder does not create
    // it.
    EXPECT_FALSE(fs::exists(folder.path() / "navmesh"));
}

TEST_F(NavCacheTest, DefaultFolderIsBesideTheDataWhenWritableElseTheUserCache) {
    // This variable overrides the other choices, so it must be out of the way until the end of the
    // test.
    unsetenv("MONOWHEEL_NAV_CACHE");
    fs::path assets = folder.path() / "assets";
    fs::create_directories(assets);
    EXPECT_EQ(NavMeshCache::DefaultFolder(assets), assets / "navmesh");
    EXPECT_TRUE(fs::is_directory(assets / "navmesh"));

    // A file in place of the parent folder keeps the assets path from being created, which forces
    // the fallback to the user cache.
    std::ofstream(folder.path() / "readonly") << "not a folder";
    const char* saved = std::getenv("XDG_CACHE_HOME");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards the pointer serves
    // only to tell whether the variable was set.
    std::string previous = saved ? saved : "";
    setenv("XDG_CACHE_HOME", (folder.path() / "cache").c_str(), 1);
    unsetenv("MONOWHEEL_CACHE");
    EXPECT_EQ(NavMeshCache::DefaultFolder(folder.path() / "readonly" / "assets"),
              folder.path() / "cache" / "monowheel" / "navmesh");
    setenv("MONOWHEEL_CACHE", (folder.path() / "game-cache").c_str(), 1);  // the game's cache folder moved
    EXPECT_EQ(NavMeshCache::DefaultFolder(folder.path() / "readonly" / "assets"), folder.path() / "game-cache" / "navmesh");
    setenv("MONOWHEEL_CACHE", "", 1);  // as the tests' environment has it
    EXPECT_EQ(NavMeshCache::DefaultFolder(folder.path() / "readonly" / "assets"), fs::path());
    if (saved) setenv("XDG_CACHE_HOME", previous.c_str(), 1); else unsetenv("XDG_CACHE_HOME");

    // The assets folder is still writable, as shown above, yet the explicit choice wins over it.
    setenv("MONOWHEEL_NAV_CACHE", (folder.path() / "chosen").c_str(), 1);
    EXPECT_EQ(NavMeshCache::DefaultFolder(assets), folder.path() / "chosen");
    setenv("MONOWHEEL_NAV_CACHE", "", 1);  // as the tests' environment has it: no cache
    EXPECT_EQ(NavMeshCache::DefaultFolder(assets), fs::path());
}

}  // namespace
}  // namespace mw
