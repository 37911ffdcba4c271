// The main of every test program: no display, no sound card, the packaged resources of this
// build tree, and a temporary folder of its own, unless the environment says otherwise. Test
// processes run side by side, so a shared temporary path would let them overwrite each other.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
std::string gTempDir;
pid_t gOwner = 0;
// Only the process that made the folder removes it: a forked child that exits must not.
void RemoveTempDir() {
  std::error_code ignored;
  if (!gTempDir.empty() && getpid() == gOwner) std::filesystem::remove_all(gTempDir, ignored);
}
}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 0);
  setenv("TW_ASSETS", TW_TEST_ASSETS_DIR, 0);
  char pattern[] = "/tmp/tw-test-XXXXXX";
  if (mkdtemp(pattern)) {
    gTempDir = pattern;
    gOwner = getpid();
    setenv("TEST_TMPDIR", pattern, 1);
    std::atexit(RemoveTempDir);
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
