#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "tests/platform/store/temp_folder.h"

namespace mw {

// Runs the body in a child process and fails when any of its checks failed.
// As root, permissions refuse nothing, so the child first becomes an ordinary
// user who owns the folder. Limits set by the body stay in the child.
inline void AsAnOrdinaryUser(const TempFolder& folder, const std::function<void()>& body) {
    constexpr uid_t kOrdinaryUser = 65534;
    if (geteuid() == 0) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
            ASSERT_EQ(lchown(entry.path().c_str(), kOrdinaryUser, kOrdinaryUser), 0);
        }
        ASSERT_EQ(chown(folder.path().c_str(), kOrdinaryUser, kOrdinaryUser), 0);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(kOrdinaryUser) != 0 || setuid(kOrdinaryUser) != 0)) _exit(2);
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's checks failed (see above)";
}

}  // namespace mw
