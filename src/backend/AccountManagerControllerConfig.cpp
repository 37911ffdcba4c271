// AccountManager: the controller mapping copied to and from the backend's controller-configuration
// record.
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

}  // namespace

// The file is written before the upload because the SDK is handed its path, not the text. A failed
// write ends the method, since an upload would then send whatever the path held before. Without an
// SDK instance the mapping stays on this device only.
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
  // The remembered record is used only while its gameDataId equals the SDK's current one. If that
  // id is unset or differs, the record is asked for again, so one game data's address does not
  // serve another.
  if (mCloudControllerConfig && sdk->GameDataID() &&
      mCloudControllerConfig->gameDataId == *sdk->GameDataID()) {
    DownloadControllerConfigFile(mCloudControllerConfig->fileUrl);
    return;
  }
  auto found = engine::BindFn<void(CloudControllerConfigResult)>(
      this, [this](const CloudControllerConfigResult& record) {
        mCloudControllerConfig = record;
        DownloadControllerConfigFile(record.fileUrl);
      });
  auto failed = engine::BindFn<void(int32_t, std::string)>(
      this, [this](int32_t code, const std::string& message) {
        // Only kNoRecord leads to a save, which writes the current mapping and sends it up. Any
        // other code is just logged, so a failed query does not upload over a record that may
        // exist.
        if (code == kNoRecord) return SaveControllerConfig();
        Note("no controller mapping from the backend: " + std::to_string(code) + " " + message);
      });
  sdk->GetControllerCongifInfo(CindralSDK::ControllerConfigID(), found, failed);
}

void AccountManager::DownloadControllerConfigFile(const std::string& address) {
  // Only a mapping replaces the file: an empty or unreadable download would lose the player's.
  auto isMapping = [](const std::string& body) {
    auto parsed = Utility::ParseJson(body);
    return !body.empty() && parsed && parsed->is_object();
  };
  // What arrives here is the file on disk after the attempt, so a refused or failed download loads
  // the earlier mapping again. With no file at all it becomes an empty string, and the completion
  // method leaves the current mapping as it is.
  auto apply = [this](const std::optional<std::string>& file, const std::string& customData) {
    _OnDownloadControllerConfigComplete(file.value_or(""), customData);
  };
  _DownloadFile(ControllerConfig::FILE_PATH(), address, apply, "", isMapping);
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
