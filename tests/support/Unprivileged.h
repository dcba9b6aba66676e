#pragma once
// Runs part of a test as a user that file permissions apply to. A file made unreadable with
// chmod is still readable by root, and the tests may run as root (in a container, in CI): the
// body then runs in a child process as "nobody", after `folder` and everything in it has been
// handed to that user. Otherwise it runs in a child process as the current user.
//
//   test::RunWithoutPrivileges(dir.Path(), [&] {
//       std::filesystem::permissions(dir.Path() / "stats.dat", std::filesystem::perms::none);
//       ... EXPECT_... as usual ...
//   });
//
// The body's failures print as usual and fail the test; a crash of the child fails it too.

#include <filesystem>
#include <functional>

namespace tells::test {

void RunWithoutPrivileges(const std::filesystem::path& folder, const std::function<void()>& body);

}  // namespace tells::test
