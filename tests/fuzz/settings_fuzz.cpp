// The settings file as the app reads it at start. A file that reads, wholly or but for a few
// values, must survive being written back: the next start reads what was written, without a damage
// report, and writing that again gives the same file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/desktop/JsonSettingsStore.h"

namespace {

namespace fs = std::filesystem;
using namespace tw::platform;

void Check(bool condition) {
  if (!condition) std::abort();
}

const fs::path& Folder() {
  static const fs::path* folder = [] {
    std::string pattern = (fs::temp_directory_path() / "settings-fuzz-XXXXXX").string();
    Check(mkdtemp(pattern.data()) != nullptr);
    return new fs::path(pattern);
  }();
  return *folder;
}

std::string Text(const fs::path& file) {
  auto bytes = ReadWholeFile(file, uint64_t{64} << 20);
  Check(bytes.ok());
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ScopedLogSink quiet([](LogLevel, std::string_view, std::string_view) {});
  const ManualClock clock;
  const fs::path file = Folder() / "settings.json";
  std::error_code error;
  fs::remove_all(Folder(), error);
  fs::create_directories(Folder(), error);
  Check(WriteFileAtomic(file, std::string_view(reinterpret_cast<const char*>(data), size)).ok());

  desktop::JsonSettingsStore first(file, clock);
  if (auto damage = first.TakeDamageReport()) {
    // Kept aside for the player.
    Check(fs::exists(file.string() + ".damaged-" + std::to_string(clock.UnixMillis())));
    if (damage->allReset) {
      Check(!fs::exists(file));
      return 0;
    }
    // Only some keys were dropped: what did read was written back, and reads cleanly.
  }
  Check(first.Save().ok());
  const std::string written = Text(file);

  desktop::JsonSettingsStore second(file, clock);
  Check(!second.TakeDamageReport());
  Check(second.Save().ok());
  Check(Text(file) == written);
  return 0;
}
