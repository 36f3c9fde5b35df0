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
#include "platform/store/save_store.h"
#include "tests/platform/store/temp_folder.h"

namespace mw {
namespace {

constexpr int kKeys = 10;
constexpr int kWarmUpSaves = 100;

std::string KeyOf(int value) { return "key" + std::to_string(value % kKeys); }

// Saves 0, 1, 2... in turn under key0..key9 (with a list beside each) and
// reports each value down the pipe once its Save has returned.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& folder, int reportFd) {
    SaveStore store(folder);
    for (int value = 0;; ++value) {
        store.Save(KeyOf(value), value);
        store.Save(KeyOf(value) + "list", std::vector<int>(50, value));
        if (write(reportFd, &value, sizeof value) != sizeof value) _exit(3);
    }
}

std::vector<int> ReadReports(int fd) {
    std::vector<int> reports;
    int value;
    while (read(fd, &value, sizeof value) == sizeof value) reports.push_back(value);
    return reports;
}

// The kill moments come from a fresh seed each run, printed with it; MW_KILL_SEED=N kills at the
// moments of that run again.
uint32_t KillSeed() {
    const char* given = std::getenv("MW_KILL_SEED");
    return given && *given ? static_cast<uint32_t>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
}

TEST(SaveStoreKill, KilledWriterLeavesEveryKeyWithAWrittenValue) {
    const uint32_t seed = KillSeed();
    std::cout << "kill moments from seed " << seed << " (replay with MW_KILL_SEED=" << seed << ")\n";
    SCOPED_TRACE("kill moments from seed " + std::to_string(seed) + "; replay with MW_KILL_SEED=" +
                 std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 3; ++round) {
        TempFolder folder;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SaveUntilKilled(folder.path(), pipeFds[1]);
        }
        close(pipeFds[1]);
        // Let it get going, then kill it at a random moment.
        int reported = -1;
        while (reported < kWarmUpSaves) {
            ASSERT_EQ(read(pipeFds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 300000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        std::vector<int> reports = ReadReports(pipeFds[0]);
        close(pipeFds[0]);
        int lastReported = reports.empty() ? reported : reports.back();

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

}  // namespace
}  // namespace mw
