// A record kept as JSON lines: one object a line, appended and flushed at each call, with the
// wall-clock time under "at". Main thread only.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/Clock.h"

namespace tw::platform::desktop {

class JsonLines {
 public:
  JsonLines(std::filesystem::path file, const Clock& clock)
      : file_(std::move(file)), clock_(clock) {}
  // A record that cannot be written is dropped with a log line; the caller goes on.
  void Append(nlohmann::ordered_json line);
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  const Clock& clock_;
};

}  // namespace tw::platform::desktop
