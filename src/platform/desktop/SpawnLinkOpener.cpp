/*
 * Starts one child process per link and remembers its pid in running_ until it is collected. Open
 * and the destructor collect finished children without blocking, while WaitForOpeners blocks until
 * the remaining ones end.
 */
#include "platform/desktop/SpawnLinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include <fmt/format.h>

#include "platform/Log.h"

extern char** environ;

namespace tw::platform::desktop {

SpawnLinkOpener::~SpawnLinkOpener() { ReapFinished(); }

Status SpawnLinkOpener::Open(std::string_view link) {
  ReapFinished();
  if (Status allowed = CheckOpenableLink(link); !allowed) {
    Log(LogLevel::Warning, "LINK", fmt::format("not opened: {}", allowed.error()));
    return allowed;
  }
  // argv needs writable strings that end in a null, which a string_view does not promise, so both
  // are copied.
  std::string program = program_;
  std::string argument(link);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ))
    return Fail(fmt::format("cannot start {}: {}", program_, std::strerror(error)));
  running_.push_back(pid);
  return {};
}

std::vector<int> SpawnLinkOpener::WaitForOpeners() {
  std::vector<int> codes;
  for (const pid_t pid : running_) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) {
      codes.push_back(-1);
      continue;
    }
    codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  running_.clear();
  return codes;
}

void SpawnLinkOpener::ReapFinished() {
  // xdg-open hands the link on and exits soon; collect it so no zombie is left behind.
  std::erase_if(running_, [](pid_t pid) {
    int status = 0;
    // With WNOHANG, 0 means the child still runs and its pid stays listed; a collected child or an
    // error drops it.
    return ::waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace tw::platform::desktop
