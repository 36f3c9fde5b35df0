#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/grid_monowheel_type.h"
#include "platform/store/save_store.h"
#include "tests/app/run_helper.h"
#include "tests/support/temp_dir.h"

namespace mw {
namespace {

constexpr int kPlatforms = 12;
constexpr int kStartMoney = 2000000;
constexpr float kStartBoosterTime = 5.0f;  // bar units, the lobby's
const char* const kBoosters[] = {"Rocket", "Mine", "Blades"};

// The price lists of the lobby's buttons, by the object's name.
std::map<std::string, std::vector<int>> LobbyPrices() {
    std::ifstream in(std::string(MW_TEST_ASSET_DIR) + "/scenes/Lobby.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    std::map<std::string, std::vector<int>> prices;
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& object) {
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.contains("price")) prices[object["name"]] = component["price"].get<std::vector<int>>();
        for (const auto& child : object.value("children", nlohmann::json::array())) visit(child);
    };
    for (const auto& object : scene["objects"]) visit(object);
    return prices;
}

int Paid(const std::vector<int>& prices, int count) {
    int sum = 0;
    for (int i = 0; i < count && i < static_cast<int>(prices.size()); ++i) sum += prices[i];
    return sum;
}

// A player's session at top speed: every frame a purchase and the upgrades, every third frame every
// unit dropped on every platform, every tenth two equips.
std::string WriteScript(const std::string& dir) {
    std::string path = dir + "/session.txt";
    std::ofstream out(path);
    for (int frame = 0; frame < 600; ++frame) {
        std::string at = std::to_string(0.05 + frame / 60.0) + " ";
        out << at << "buy\n";
        for (const char* booster : {"rocket", "mine", "blades"}) out << at << "upgrade " << booster << "\n";
        for (int a = 1; a <= kPlatforms && frame % 3 == 0; ++a)
            for (int b = 1; b <= kPlatforms; ++b)
                if (a != b) out << at << "merge " << a << " " << b << "\n";
        if (frame % 10 == 0) out << at << "equip 1\n" << at << "equip 2\n";
    }
    return path;
}

// Starts the game on the store and kills it once it has played for a moment; false if it ended first.
bool PlayAndKill(const std::string& saveDir, const std::string& script, std::mt19937& random) {
    int out[2];
    EXPECT_EQ(pipe(out), 0);
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        freopen("/dev/null", "w", stderr);
        std::string binary = std::string(MW_TEST_BIN_DIR) + "/monowheel";
        execl(binary.c_str(), binary.c_str(), "--headless", "--scene", "1", "--save-dir", saveDir.c_str(), "--script",
              script.c_str(), "--seconds", "600", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    char first;
    bool started = read(out[0], &first, 1) == 1;  // its first answers: it is playing
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
    bool killed = started && kill(child, SIGKILL) == 0;
    int status = 0;
    waitpid(child, &status, 0);
    close(out[0]);
    return killed && WIFSIGNALED(status);
}

struct Stored {
    int worth = 0;  // every unit counted in Lvl1 units: a unit of level n is worth 2^(n-1)
    int maxLevel = 0;
    int skin = 0;
    int bought = 0;
    int money = 0;
    std::map<std::string, int> upgrades;
    std::map<std::string, float> times;
};

Stored ReadStore(const std::string& saveDir) {
    SaveStore store(saveDir);
    Stored s;
    for (int n = 1; n <= kPlatforms; ++n) {
        int level = static_cast<int>(store.Load("_monowheelType" + std::to_string(n), GridMonowheelType::Null));
        if (level > 0) s.worth += 1 << (level - 1);
        s.maxLevel = std::max(s.maxLevel, level);
    }
    s.skin = store.Load("indexSkin", 0);
    s.bought = store.Load("indexPrice", 0);
    s.money = store.Load("ammountMoney", -1);
    for (const char* booster : kBoosters) {
        s.upgrades[booster] = store.Load("indexPrice" + std::string(booster), 0);
        s.times[booster] = store.Load("timeBoost" + std::string(booster), kStartBoosterTime);
    }
    return s;
}

uint32_t KillSeed() {
    const char* given = std::getenv("MW_KILL_SEED");
    uint32_t seed = given && *given ? static_cast<uint32_t>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    std::cout << "kill moments from seed " << seed << " (MW_KILL_SEED=" << seed << " kills at them again)\n";
    return seed;
}

// Merges keep a unit's worth (two of level n make one of n + 1), equipping swaps a unit for the
// skin worn, buying adds one Lvl1: so the worth on the grid and worn is the number bought, plus the
// first skin; the money is what the prices paid leave. The session never reaches Lvl11.
TEST(GridKill, AKilledGameNeverLosesNorDoublesAPaidUnitOrUpgrade) {
    const uint32_t seed = KillSeed();
    SCOPED_TRACE("kill moments from seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::string dir = test::MakeTempDir("grid-kill");
    const std::string script = WriteScript(dir);
    const auto prices = LobbyPrices();
    {
        std::string fresh = dir + "/whole";
        std::filesystem::create_directories(fresh);
        SaveStore(fresh).Save("ammountMoney", kStartMoney);
        test::RunResult whole = test::RunGame("--headless --scene 1 --seconds 3 --save-dir " + fresh + " --script " + script);
        for (const char* step : {"bought a Lvl1", "merged on platform", "moved to platform", "equipping skin", "upgraded rocket"})
            EXPECT_NE(whole.out.find(step), std::string::npos) << "a whole session has " << step;
    }
    int kills = 0;
    for (int round = 0; round < 24; ++round) {
        std::string saveDir = dir + "/save" + std::to_string(round);
        std::filesystem::create_directories(saveDir);
        {
            SaveStore store(saveDir);
            store.Save("ammountMoney", kStartMoney);
            store.Save("isCompletedTutorial", true);
        }
        kills += PlayAndKill(saveDir, script, random);
        Stored s = ReadStore(saveDir);
        ASSERT_LT(s.maxLevel, 11) << "round " << round;
        EXPECT_EQ(s.worth + (1 << s.skin), s.bought + 1)
            << "round " << round << ": units worth " << s.worth << ", skin " << s.skin << ", bought " << s.bought;
        int paid = Paid(prices.at("BuyButton"), s.bought);
        for (const char* booster : kBoosters) {
            paid += Paid(prices.at(std::string("Upgrade") + booster), s.upgrades[booster]);
            EXPECT_FLOAT_EQ(s.times[booster], kStartBoosterTime + 2.0f * s.upgrades[booster]) << booster << " round " << round;
        }
        EXPECT_EQ(s.money, kStartMoney - paid) << "round " << round;
    }
    EXPECT_GE(kills, 20) << "the game ended by itself before most kills";
}

}  // namespace
}  // namespace mw
