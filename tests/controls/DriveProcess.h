// One run of the whole app under `drive`, in its own process, steered through its standard
// input and output: a restart is a second run on the same data folder. Commands are answered
// within a time limit, and the process is ended when the run is dropped.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw::test {

class DriveProcess {
 public:
  explicit DriveProcess(const std::vector<std::string>& args) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("no fork");
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      close(in[1]);
      close(out[0]);
      std::vector<char*> argv;
      static std::string program = TW_DRIVE_PATH;
      argv.push_back(program.data());
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~DriveProcess() {
    if (to_ >= 0) close(to_);
    if (pid_ > 0) {
      // An orderly quit first; a run that hangs is ended.
      for (int i = 0; i < 100 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) usleep(50'000);
      if (waitpid(pid_, nullptr, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      }
    }
    if (from_ >= 0) close(from_);
  }
  DriveProcess(const DriveProcess&) = delete;
  DriveProcess& operator=(const DriveProcess&) = delete;

  // Ends the run at once, as a crash or a pulled plug would.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // Stops and resumes the whole run (SIGSTOP, SIGCONT): the machine froze for a while.
  void Freeze(bool frozen) {
    if (pid_ > 0) kill(pid_, frozen ? SIGSTOP : SIGCONT);
  }

  // Sends one command and returns its answer.
  nlohmann::json Send(const std::string& command, double timeoutSeconds = 40) {
    std::string line = command + "\n";
    if (write(to_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      throw std::runtime_error("drive is gone");
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<int>(timeoutSeconds * 1000));
    while (true) {
      if (size_t nl = buffer_.find('\n'); nl != std::string::npos) {
        std::string answer = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        auto j = nlohmann::json::parse(answer, nullptr, false);
        if (!j.is_discarded()) return j;
        continue;  // not an answer (a log line)
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() <= 0) throw std::runtime_error("no answer to: " + command);
      pollfd p{from_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[65536];
      ssize_t n = read(from_, chunk, sizeof chunk);
      if (n <= 0) throw std::runtime_error("drive ended before answering: " + command);
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }
  // Sends a command that must succeed.
  nlohmann::json Must(const std::string& command) {
    auto j = Send(command);
    if (!j.value("ok", false)) {
      // What the screen showed, to tell why.
      auto state = Send("state");
      throw std::runtime_error(command + ": " + j.value("error", std::string("failed")) +
                               "\nscreen: dialogs " + state["dialogs"].dump() + ", texts " +
                               state["texts"].dump() + ", controls " + state["controls"].dump());
    }
    return j;
  }

 private:
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  std::string buffer_;
};

}  // namespace tw::test
