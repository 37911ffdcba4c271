// Opens links with the desktop's opener program (xdg-open), started directly with the link as its
// one argument, never through a shell. Main thread only.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/LinkOpener.h"

namespace tw::platform::desktop {

class SpawnLinkOpener final : public LinkOpener {
 public:
  // `program` is looked up on PATH; tests pass a recording script.
  explicit SpawnLinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~SpawnLinkOpener() override;

  Status Open(std::string_view link) override;

  // Waits for every opener started so far; the exit codes in start order (-1 for a signal).
  std::vector<int> WaitForOpeners();

 private:
  void ReapFinished();
  std::string program_;
  std::vector<pid_t> running_;
};

}  // namespace tw::platform::desktop
