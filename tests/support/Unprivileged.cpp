/*
 * Forks, gives up root in the child if it has it, runs the body there and brings the outcome back
 * as an exit code, because failures recorded in the child's memory never reach the parent.
 */
#include "support/Unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <system_error>

namespace tells::test {
namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

bool HandOver(const std::filesystem::path& folder) {
    if (::chown(folder.c_str(), kNobody, kNogroup) != 0) return false;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Changes a symbolic link itself, not the file it points to, which may lie outside the
        // folder.
        if (::lchown(it->path().c_str(), kNobody, kNogroup) != 0) return false;
    }
    return !ec;
}

}  // namespace

void RunWithoutPrivileges(const std::filesystem::path& folder, const std::function<void()>& body) {
    // Text still buffered at the fork would be copied into the child and printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "cannot fork";
    if (child == 0) {
        if (::geteuid() == 0) {
            // The order matters: changing owners, groups and group id needs root, so setuid comes
            // last.
            if (!HandOver(folder) || ::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 ||
                ::setuid(kNobody) != 0) {
                std::fprintf(stderr, "cannot become an unprivileged user\n");
                std::_Exit(3);
            }
        }
        body();
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged part crashed (status " << status << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged part failed (see above)";
}

}  // namespace tells::test
