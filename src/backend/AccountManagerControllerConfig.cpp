// AccountManager: the controller mapping copied to and from the backend's controller-configuration
// record.
#include <filesystem>

#include "backend/AccountManager.h"
#include "backend/CindralSDK.h"
#include "engine/core/Bind.h"
#include "input/ControllerConfig.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "utility/ParseJson.h"

namespace tw {

namespace {

constexpr int32_t kNoRecord = 147;

void Note(const std::string& text) {
  platform::Log(platform::LogLevel::Info, "ACCOUNT", "[AccountManager] " + text);
}

std::optional<std::string> FileText(const std::string& path) {
  if (!std::filesystem::exists(path)) return std::nullopt;
  auto bytes = platform::ReadWholeFile(path, uint64_t{1} << 20);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace

void AccountManager::SaveControllerConfig() {
  const std::string path = ControllerConfig::FILE_PATH();
  const std::string text = ControllerConfigManager().SaveJSON().dump();
  if (auto written = platform::WriteFileAtomic(path, text); !written) {
    Note("the controller mapping was not written: " + written.error());
    return;
  }
  CindralSDK* sdk = CindralSDK::instance();
  if (!sdk) return;
  sdk->UploadControllerConfig(
      path, CindralSDK::ControllerConfigID(),
      [](const CloudControllerConfigUploadResult&) { Note("the controller mapping was uploaded"); },
      [](int32_t code, const std::string& message) {
        Note("the controller mapping was not uploaded: " + std::to_string(code) + " " + message);
      });
}

void AccountManager::LoadControllerConfig() {
  CindralSDK* sdk = CindralSDK::instance();
  if (!sdk) return;
  const std::string path = ControllerConfig::FILE_PATH();
  if (mCloudControllerConfig && sdk->GameDataID() &&
      mCloudControllerConfig->gameDataId == *sdk->GameDataID()) {
    StartTask(DownloadControllerConfigFile(mCloudControllerConfig->fileUrl, path));
    return;
  }
  auto found = engine::BindFn<void(CloudControllerConfigResult)>(
      this, [this, path](const CloudControllerConfigResult& record) {
        mCloudControllerConfig = record;
        StartTask(DownloadControllerConfigFile(record.fileUrl, path));
      });
  auto failed = engine::BindFn<void(int32_t, std::string)>(
      this, [this](int32_t code, const std::string& message) {
        if (code == kNoRecord) return SaveControllerConfig();
        Note("no controller mapping from the backend: " + std::to_string(code) + " " + message);
      });
  sdk->GetControllerCongifInfo(CindralSDK::ControllerConfigID(), found, failed);
}

engine::Task AccountManager::DownloadControllerConfigFile(std::string address, std::string path) {
  CindralSDK* sdk = CindralSDK::instance();
  std::optional<std::string> body;
  if (sdk) {
    auto onError = [](const std::string& error) {
      Note("the controller mapping was not downloaded: " + error);
    };
    auto onDone = [&body](std::string bytes) { body = std::move(bytes); };
    engine::Task get = sdk->WebRequestGet(address, onError, onDone);
    co_await get;
  }
  // Only a mapping replaces the file: an empty or unreadable download would lose the player's.
  if (body) {
    auto parsed = Utility::ParseJson(*body);
    if (body->empty() || !parsed || !parsed->is_object())
      Note("the downloaded controller mapping is not a mapping; the file stays");
    else if (auto written = platform::WriteFileAtomic(path, *body); !written)
      Note("the controller mapping was not written: " + written.error());
  }
  _OnDownloadControllerConfigComplete(FileText(path).value_or(""), "");
}

void AccountManager::_OnDownloadControllerConfigComplete(const std::string& fileData,
                                                         const std::string& /*customData*/) {
  if (fileData.empty()) return;
  auto parsed = Utility::ParseJson(fileData);
  if (!parsed) {
    Note("the controller mapping file is not JSON: " + parsed.error());
    return;
  }
  ControllerConfigManager().LoadJSON(*parsed);
}

}  // namespace tw
