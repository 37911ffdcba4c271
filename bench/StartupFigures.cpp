/*
 * Measures start-up time and peak memory in child processes, so that neither figure includes what
 * this process has already loaded or allocated. For the start-up ratio, the app and the bare loop
 * are started in turn, and each reports its first frame by writing a byte into a pipe. For memory,
 * the bench starts itself again, the child plays through RunMemoryJourney, and the parent reads
 * its peak from the kernel when it exits. Each run gets a freshly seeded data folder.
 */
#include "StartupFigures.h"

#include "AppRun.h"
#include "PushKey.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "engine/core/Runtime.h"
#include "menu/MainMenuScene.h"

extern char** environ;

namespace tw::bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The tag keeps the memory run and the start-up runs apart when they overlap, and the process id
// separates two benches. Anything left under the same name is wiped first.
fs::path FreshFolder(const std::string& tag) {
  fs::path folder =
      fs::temp_directory_path() / ("tw-bench-" + tag + "-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// A pid of -1 means that nothing was started. The caller owns both members: it closes readEnd and
// waits for the pid.
struct Child {
  pid_t pid = -1;
  int readEnd = -1;
};

// Starts `argv`; with `reportFirstFrame`, the write end of a fresh pipe is handed down in
// TW_FIRST_FRAME_FD.
Child Spawn(const std::vector<std::string>& argv, bool reportFirstFrame) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::vector<std::string> env;
  // An inherited value is dropped, so the child sees at most the descriptor made here.
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("TW_FIRST_FRAME_FD=", 0) != 0) env.emplace_back(*e);
  if (reportFirstFrame) env.push_back("TW_FIRST_FRAME_FD=" + std::to_string(fds[1]));
  std::vector<char*> args, envp;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // These pointers lead into the strings of `env`, so they are collected only after the last
  // push_back; a reallocation would leave them dangling.
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // The read end closes itself on exec. The write end stays inheritable, because the child has to
  // write to it.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's output would only mix with the figures.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  Child child;
  // The program is given by path, as posix_spawn does not search PATH. The pid is reset on failure
  // because its content is then unspecified.
  if (posix_spawn(&child.pid, argv[0].c_str(), &actions, nullptr, args.data(), envp.data()) != 0)
    child.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // As long as the parent held its own copy, a child that died without a frame could not hang up
  // the pipe, and poll would wait the full 30 s.
  close(fds[1]);
  child.readEnd = fds[0];
  return child;
}

// Seconds from the spawn until the child's first frame; negative when none came in 30 s.
double SecondsToFirstFrame(const std::vector<std::string>& argv) {
  // The clock starts before the spawn, so process creation and loading count as part of the start.
  auto start = Clock::now();
  Child child = Spawn(argv, true);
  double seconds = -1;
  if (child.pid > 0) {
    pollfd p{child.readEnd, POLLIN, 0};
    char byte = 0;
    // A hang-up also wakes poll, but read then returns 0, so only a real byte counts as a frame.
    if (poll(&p, 1, 30000) > 0 && read(child.readEnd, &byte, 1) == 1)
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
    kill(child.pid, SIGTERM);
    // Waiting reaps the child and makes sure it is gone before the next start is timed.
    waitpid(child.pid, nullptr, 0);
  }
  if (child.readEnd >= 0) close(child.readEnd);
  return seconds;
}

// Sorts its own copy. Five values give index 2, the true middle; an even count gives the upper of
// the two middle values. The list must not be empty.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

std::optional<double> MeasureFirstFrameRatio(const StartupPaths& paths, int runs) {
  std::vector<double> app, bare;
  for (int i = 0; i < runs; ++i) {
    fs::path data = FreshFolder("start");
    SeedReturningPlayer(data);
    // App and bare loop alternate within each round, so a change in machine load touches both
    // sides of the ratio. The new folder keeps one start from profiting from files of the last.
    double a = SecondsToFirstFrame({paths.app, "--data-dir", data.string(), "--offline"});
    double b = SecondsToFirstFrame({paths.bareLoop});
    std::error_code ignored;
    fs::remove_all(data, ignored);
    if (a <= 0 || b <= 0) {
      std::fprintf(stderr, "bench: %s showed no first frame\n",
                   a <= 0 ? "the app" : "the bare loop");
      return std::nullopt;
    }
    app.push_back(a);
    bare.push_back(b);
  }
  std::fprintf(stderr, "bench: first frame after %.0f ms, the bare loop's after %.0f ms\n",
               Median(app) * 1000, Median(bare) * 1000);
  return Median(app) / Median(bare);
}

std::optional<double> MeasurePeakRssMib(const StartupPaths& paths, double playSeconds) {
  fs::path data = FreshFolder("memory");
  SeedReturningPlayer(data);
  Child child = Spawn({paths.self, "--rss-run", data.string(), std::to_string(playSeconds)}, false);
  if (child.readEnd >= 0) close(child.readEnd);
  if (child.pid <= 0) {
    std::fprintf(stderr, "bench: the memory run could not be started\n");
    return std::nullopt;
  }
  int status = 0;
  rusage usage{};
  pid_t waited;
  // A signal can interrupt the wait, which is then repeated. wait4 reports the usage of this one
  // child, whereas RUSAGE_CHILDREN would mix in the start-up runs.
  while ((waited = wait4(child.pid, &status, 0, &usage)) < 0 && errno == EINTR) {
  }
  if (waited != child.pid) {
    std::fprintf(stderr, "bench: the memory run was lost: %s\n", std::strerror(errno));
    return std::nullopt;
  }
  std::error_code ignored;
  fs::remove_all(data, ignored);
  // The raw wait status is printed, not the exit code: exit code 2 shows as 512.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "bench: the memory run did not reach play (status %d)\n", status);
    return std::nullopt;
  }
  return double(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

// Each stage that can fail has its own exit code: 1 for no App, 2 for no menu, 3 for no play
// scene. The parent reports no figure for any of them.
int RunMemoryJourney(const char* dataDir, double playSeconds) {
  auto created = CreateOfflineApp(dataDir);
  if (!created) return 1;
  app::App& app = *created;
  auto& scenes = app.runtime().scenes();
  auto paced = [&](double seconds, auto&& until) { return RunPaced(app, seconds, until); };
  auto never = [] { return false; };
  // The logo video and the splash, up to the menu with its video behind it.
  if (!paced(30.0, [&] { return scenes.FindObjectOfType<MainMenuScene>() != nullptr; })) {
    std::fprintf(stderr, "bench: the main menu did not open\n");
    return 2;
  }
  paced(3.0, never);
  if (!scenes.LoadScene("Game")) return 3;
  // Play: START, then moving about and firing as a player would, on a seeded walk.
  std::mt19937 random(7);
  const SDL_Keycode moves[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
  SDL_Keycode held = SDLK_RIGHT;
  paced(1.0, never);
  PushKey(SDLK_RETURN, true);
  // The key stays down over several frames before its release, so that play can see the press.
  paced(0.1, never);
  PushKey(SDLK_RETURN, false);
  PushKey(SDLK_z, true);
  for (double t = 0; t < playSeconds; t += 0.5) {
    // The old direction is released before the new one is drawn, so only one is held at a time.
    // With half a second per step, 60 s of play makes 120 steps.
    PushKey(held, false);
    held = moves[random() % 4];
    PushKey(held, true);
    paced(0.5, never);
  }
  PushKey(held, false);
  PushKey(SDLK_z, false);
  app.Shutdown();
  return 0;
}

}  // namespace tw::bench
