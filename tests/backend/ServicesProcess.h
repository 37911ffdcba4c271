// One run of the local-services program on a data folder, as its own process; stopped with
// SIGTERM by its own process id.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tw::test {

inline std::filesystem::path ServicesProgram() {
  if (const char* path = std::getenv("TW_LOCAL_SERVICES")) return path;
  return std::filesystem::path(TW_BIN_DIR) / "local-services";
}

// One run of local-services on a data folder; stopped with SIGTERM by its own process id.
class ServicesProcess {
 public:
  ServicesProcess(const std::filesystem::path& dir, int port = 0) {
    std::filesystem::remove(dir / "services.json");
    std::vector<std::string> args{ServicesProgram().string(), "--data-dir", dir.string()};
    if (port) {
      args.push_back("--port");
      args.push_back(std::to_string(port));
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (pid_ && !std::filesystem::exists(dir / "services.json") &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ready_ = std::filesystem::exists(dir / "services.json");
  }
  ~ServicesProcess() {
    if (!pid_) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  bool ready() const { return ready_; }

 private:
  pid_t pid_ = 0;
  bool ready_ = false;
};

}  // namespace tw::test
