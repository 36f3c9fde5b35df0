#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/store/save_group.h"
#include "platform/store/save_store.h"
#include "tests/platform/store/temp_folder.h"

namespace mw {
namespace {

constexpr int kKeys = 10;
// Must be at least kKeys, so that each key has been written before the kill can come.
constexpr int kWarmUpSaves = 100;

std::string KeyOf(int value) { return "key" + std::to_string(value % kKeys); }

// The value under one of key0..key9 in turn, with a list beside it.
void SaveKeyAndList(SaveStore& store, int value) {
    store.Save(KeyOf(value), value);
    store.Save(KeyOf(value) + "list", std::vector<int>(50, value));
}

// A level advance: every key of the group holds the same value.
void SaveGroupOfKeys(SaveStore& store, int value) {
    SaveGroup group(store);
    for (int k = 0; k < kKeys; ++k) store.Save("group" + std::to_string(k), value);
    store.Save("grouplist", std::vector<int>(50, value));
    group.Commit();
}

using Writer = void (*)(SaveStore&, int);

// Writes 0, 1, 2... in turn and reports each value down the pipe once written.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& folder, int reportFd, Writer writer) {
    SaveStore store(folder);
    for (int value = 0;; ++value) {
        writer(store, value);
        if (write(reportFd, &value, sizeof value) != sizeof value) _exit(3);
    }
}

std::vector<int> ReadReports(int fd) {
    std::vector<int> reports;
    int value;
    while (read(fd, &value, sizeof value) == sizeof value) reports.push_back(value);
    return reports;
}

// Runs the writer in a child process, kills it at a random moment and returns
// the last value it reported done.
int KillWriterAtRandom(const std::filesystem::path& folder, Writer writer, std::mt19937& random) {
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    EXPECT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        SaveUntilKilled(folder, pipeFds[1], writer);
    }
    close(pipeFds[1]);
    // Let it get going, then kill it at a random moment.
    int reported = -1;
    while (reported < kWarmUpSaves) {
        if (read(pipeFds[0], &reported, sizeof reported) != static_cast<ssize_t>(sizeof reported)) {
            ADD_FAILURE() << "the writer stopped before it got going";
            break;
        }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 300000));
    EXPECT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    std::vector<int> reports = ReadReports(pipeFds[0]);
    close(pipeFds[0]);
    return reports.empty() ? reported : reports.back();
}

// The kill moments come from a fresh seed each run, printed with it; MW_KILL_SEED=N kills at the
// moments of that run again.
uint32_t KillSeed() {
    const char* given = std::getenv("MW_KILL_SEED");
    uint32_t seed = given && *given ? static_cast<uint32_t>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    std::cout << "kill moments from seed " << seed << " (MW_KILL_SEED=" << seed << " kills at them again)\n";
    return seed;
}

TEST(SaveStoreKill, KilledWriterLeavesEveryKeyWithAWrittenValue) {
    const uint32_t seed = KillSeed();
    SCOPED_TRACE("kill moments from seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 3; ++round) {
        TempFolder folder;
        int lastReported = KillWriterAtRandom(folder.path(), SaveKeyAndList, random);

        LogCapture log;
        SaveStore store(folder.path());
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        for (int k = 0; k < kKeys; ++k) {
            // The last reported value for this key, or the one saved after it
            // whose report the kill cut off.
            int expected = lastReported - ((lastReported - k) % kKeys + kKeys) % kKeys;
            int stored = store.Load("key" + std::to_string(k), -1);
            bool inFlight = stored == lastReported + 1 && (lastReported + 1) % kKeys == k;
            EXPECT_TRUE(stored == expected || inFlight)
                << "key" << k << " holds " << stored << ", last reported " << lastReported;
            std::vector<int> list = store.Load("key" + std::to_string(k) + "list", std::vector<int>{});
            ASSERT_EQ(list.size(), 50u) << "key" << k << "list";
            EXPECT_TRUE(list[0] == stored || list[0] == stored - kKeys)
                << "key" << k << "list holds " << list[0] << ", key holds " << stored;
            EXPECT_EQ(list, std::vector<int>(50, list[0]));
        }
    }
}

TEST(SaveStoreKill, KilledWriterNeverLeavesPartOfAGroup) {
    const uint32_t seed = KillSeed();
    SCOPED_TRACE("kill moments from seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 3; ++round) {
        TempFolder folder;
        int lastReported = KillWriterAtRandom(folder.path(), SaveGroupOfKeys, random);

        SaveStore store(folder.path());
        int stored = store.Load("group0", -1);
        EXPECT_TRUE(stored == lastReported || stored == lastReported + 1)
            << "group0 holds " << stored << ", last reported " << lastReported;
        for (int k = 1; k < kKeys; ++k) EXPECT_EQ(store.Load("group" + std::to_string(k), -1), stored) << k;
        EXPECT_EQ(store.Load("grouplist", std::vector<int>{}), std::vector<int>(50, stored));
    }
}

}  // namespace
}  // namespace mw
