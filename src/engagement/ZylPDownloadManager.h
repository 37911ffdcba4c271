// Downloads of the grid client: each streams to a file in the incoming folder and moves into its
// destination only once it is complete and is more than a server's message. One download per
// file name at a time. Downloads run as tasks of the client's anchor component, so they end with
// it. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Task.h"
#include "platform/HttpClient.h"

namespace tw {

class SomethingHere;

// Writes a streamed body straight to one file through a fixed buffer. The file is made at the
// first bytes, so an empty body leaves none.
class ZylPCrossPromoDownloader final : public platform::HttpBodySink {
 public:
  static constexpr size_t kBufferSize = 4096;
  explicit ZylPCrossPromoDownloader(std::filesystem::path target) : target_(std::move(target)) {}

  void Restart() override;
  [[nodiscard]] bool Write(std::string_view bytes) override;
  // Writes what is buffered and closes the file; false when the file could not be written.
  [[nodiscard]] bool Complete();
  [[nodiscard]] uint64_t written() const { return written_; }

 private:
  [[nodiscard]] bool Flush();
  std::filesystem::path target_;
  std::ofstream file_;
  std::array<char, kBufferSize> buffer_{};
  size_t buffered_ = 0;
  uint64_t written_ = 0;
  bool failed_ = false;
};

class ZylPDownloadManager {
 public:
  static constexpr const char* INCOMING_FOLDER = "grid_incoming";
  // A reply of at most this many bytes is a message from the server, not content.
  static constexpr uint64_t kServerMessageBytes = 1024;
  // The largest download taken.
  static constexpr uint64_t kMaxDownloadBytes = uint64_t{32} << 20;

  using Callback = std::function<void(bool success)>;
  // Looks at a finished download before it replaces anything; false refuses it.
  using Check = std::function<bool(const std::filesystem::path& incoming)>;

  ZylPDownloadManager(std::filesystem::path persistentDataPath, platform::HttpClient* http)
      : persistentDataPath_(std::move(persistentDataPath)), http_(http) {}

  // Empties the incoming folder, or makes it.
  void Initialise(SomethingHere& auxBehaviour);
  // A name already being downloaded starts nothing, and that request's callback never comes.
  // `localFileName` must be a plain file name, and the destination must lie in the data path;
  // anything else is refused at once with the callback's false.
  void StartDownload(const std::string& localFileName, const std::filesystem::path& destination,
                     const std::string& uri, bool deleteDuplicateBeforeMoving, Callback callback,
                     Check check = nullptr);
  [[nodiscard]] bool HasPendingDownloads() const { return !downloading_.empty(); }
  [[nodiscard]] bool IsDownloading(const std::string& localFileName) const;
  [[nodiscard]] const std::filesystem::path& persistentDataPath() const {
    return persistentDataPath_;
  }
  [[nodiscard]] std::filesystem::path IncomingFolder() const {
    return persistentDataPath_ / INCOMING_FOLDER;
  }

 private:
  engine::Task DownloadFile(std::string localFileName, std::filesystem::path destination,
                            std::string uri, bool deleteDuplicateBeforeMoving, Callback callback,
                            Check check);
  void Finish(const std::string& localFileName, const Callback& callback, bool result);

  std::filesystem::path persistentDataPath_;
  platform::HttpClient* http_;
  engine::Ref<SomethingHere> aux_;
  std::vector<std::string> downloading_;
};

}  // namespace tw
