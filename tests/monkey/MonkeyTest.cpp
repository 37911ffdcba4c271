// Short monkey walks over a few seeds. TW_MONKEY_SEEDS=FIRST-LAST and TW_MONKEY_STEPS=N (per
// seed) ask for a long walk; a failing walk leaves monkey-steps-SEED.txt in the working folder, and
// TW_MONKEY_REPLAY=FILE with that seed takes the same steps again (TW_MONKEY_VERBOSE=1 prints
// each command and its answer).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "monkey/Monkey.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace tw::test {
namespace {

int EnvNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

std::string gStepFile;

// The tail of the step file, for the failure message.
std::string LastLines(const std::filesystem::path& file, size_t count) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string out;
  for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
    out += "  " + lines[i] + "\n";
  return out;
}

void WalkSeeds(int first, int last, int steps) {
  const char* tmp = std::getenv("TEST_TMPDIR");
  const std::filesystem::path root = std::filesystem::path(tmp ? tmp : "/tmp") / "monkey";
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(
      [] { std::fprintf(stderr, "monkey: the steps so far are in %s\n", gStepFile.c_str()); });
#endif
  for (int seed = first; seed <= last; ++seed) {
    WalkOptions options;
    options.seed = static_cast<uint32_t>(seed);
    options.steps = steps;
    options.folder = root / std::to_string(seed);
    if (const char* replay = std::getenv("TW_MONKEY_REPLAY")) options.replay = replay;
    options.verbose = std::getenv("TW_MONKEY_VERBOSE") != nullptr;
    options.stepFile = std::filesystem::absolute("monkey-steps-" + std::to_string(seed) + ".txt");
    gStepFile = options.stepFile.string();
    std::fprintf(stderr, "monkey: seed %d, %d steps, steps in %s\n", seed, steps,
                 gStepFile.c_str());
    const WalkResult result = Walk(options);
    std::string screens;
    for (const auto& s : result.screens) screens += " " + s;
    std::fprintf(stderr, "monkey: seed %d: %d steps, %d restarts, %zu saves, screens:%s\n", seed,
                 result.steps, result.restarts, result.savesSeen, screens.c_str());
    EXPECT_TRUE(result.ok) << "seed " << seed << " failed at step " << result.steps << ": "
                           << result.failure << "\nthe last steps (all in "
                           << result.stepFile.string() << "):\n"
                           << LastLines(result.stepFile, 40) << "the screen: " << result.lastState;
    if (result.ok) std::filesystem::remove(result.stepFile);
    std::filesystem::remove_all(options.folder);
  }
}

// A few seeds, each its own test so that they run side by side.
class MonkeyWalk : public ::testing::TestWithParam<int> {};

TEST_P(MonkeyWalk, NeitherCrashesNorLosesSavesNorSticks) {
  WalkSeeds(GetParam(), GetParam(), EnvNumber("TW_MONKEY_STEPS", 250));
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyWalk, ::testing::Range(1, 7));

// The long walk, over the seeds that TW_MONKEY_SEEDS names.
TEST(Monkey, LongWalkOverTheSeedsAsked) {
  const char* seeds = std::getenv("TW_MONKEY_SEEDS");
  if (!seeds || !*seeds) GTEST_SKIP() << "TW_MONKEY_SEEDS=FIRST-LAST asks for it";
  int first = 1, last = 1;
  if (std::sscanf(seeds, "%d-%d", &first, &last) < 2) last = first;
  WalkSeeds(first, last, EnvNumber("TW_MONKEY_STEPS", 2500));
}

}  // namespace
}  // namespace tw::test
