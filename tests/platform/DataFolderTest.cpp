/*
 * Checks how the data folder is chosen, created and locked. The choice depends on process-wide
 * environment variables, so the test sets them through a guard that puts the old values back. The
 * lock is tested across a fork, with two pipes keeping parent and child in step.
 */
#include "platform/desktop/XdgDataFolder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/TempFolder.h"

namespace tw::platform::desktop {
namespace {

// Sets a variable for one scope, or unsets it when the value is null. Nested guards on one name
// unwind in reverse order, each restoring what it found.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied, because a later setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolder, FollowsTheOverrideThenXdgThenHome) {
  ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
  ScopedEnv home("HOME", "/home/player");
  // The override comes back as given; the tusk-warden suffix is added only to the environment's
  // paths.
  EXPECT_EQ(FindDataFolder(std::filesystem::path("/given")).value(), "/given");
  EXPECT_EQ(FindDataFolder(std::nullopt).value(), "/xdg/data/tusk-warden");
  {
    ScopedEnv relative("XDG_DATA_HOME", "relative/data");  // ignored, as XDG asks
    EXPECT_EQ(FindDataFolder(std::nullopt).value(), "/home/player/.local/share/tusk-warden");
  }
  ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(FindDataFolder(std::nullopt).value(), "/home/player/.local/share/tusk-warden");
  ScopedEnv noHome("HOME", nullptr);
  EXPECT_FALSE(FindDataFolder(std::nullopt).ok());
}

TEST(DataFolder, OpenCreatesTheFolder) {
  testing::TempFolder temp;
  auto folder = XdgDataFolder::Open(temp / "a/b/tusk-warden");
  ASSERT_TRUE(folder.ok()) << folder.error();
  EXPECT_TRUE(std::filesystem::is_directory((*folder)->Root()));

  temp.Write("file", "x");
  EXPECT_FALSE(XdgDataFolder::Open(temp / "file").ok());
}

TEST(DataFolder, SecondInstanceIsRefusedUntilTheFirstEnds) {
  testing::TempFolder temp;
  const auto root = temp / "data";
  int toParent[2];
  int toChild[2];
  ASSERT_EQ(::pipe(toParent), 0);
  ASSERT_EQ(::pipe(toChild), 0);
  // One process may take the lock twice, as the end of this test shows, so the rival holder has to
  // be another process.
  const pid_t pid = ::fork();
  if (pid == 0) {
    auto folder = XdgDataFolder::Open(root);
    const bool locked = folder.ok() && (*folder)->LockSingleInstance().ok();
    [[maybe_unused]] auto sent = ::write(toParent[1], locked ? "y" : "n", 1);
    char go = 0;
    [[maybe_unused]] auto got = ::read(toChild[0], &go, 1);  // hold the lock until told
    ::_exit(0);
  }
  char locked = 0;
  // Blocks until the child has tried the lock, so the parent's own attempt cannot come first.
  ASSERT_EQ(::read(toParent[0], &locked, 1), 1);
  ASSERT_EQ(locked, 'y');

  auto second = XdgDataFolder::Open(root);
  ASSERT_TRUE(second.ok());
  const Status refused = (*second)->LockSingleInstance();
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(),
            "Another Tusk Warden is already running with data folder " + root.string());

  ASSERT_EQ(::write(toChild[1], "g", 1), 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE((*second)->LockSingleInstance().ok());  // the lock dies with its holder
  EXPECT_TRUE((*second)->LockSingleInstance().ok());  // and holding it twice is fine
}

}  // namespace
}  // namespace tw::platform::desktop
