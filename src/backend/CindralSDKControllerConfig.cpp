// The controller-configuration copy: one record per player under the build's fixed record id,
// holding the mapping file.
#include "backend/CindralSDK.h"
#include "engine/core/Bind.h"
#include "frame/BuildSettings.h"
#include "platform/HttpUrl.h"

namespace tw {

namespace {
using Method = platform::HttpRequest::Method;
}  // namespace

std::string CindralSDK::ControllerConfigID() {
  return BuildSettings::Get("controllerConfigRecordId");
}

void CindralSDK::GetControllerCongifInfo(const std::string& controllerConfigID,
                                         const OnSucceed<CloudControllerConfigResult>& succeed,
                                         const OnFailed& failed) {
  auto onReply = [succeed, failed](const platform::HttpResponse& response) {
    auto outcome = Check<CloudControllerConfigResult>(response, ERR_EXCEPTION, true);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(failed, *failure);
    auto& reply = std::get<0>(outcome);
    if (!reply.hasData) return Report(failed, {ERR_EXCEPTION, "the reply holds no record"});
    if (succeed) succeed(std::move(reply.data));
  };
  Send(Request(Method::Get,
               BASE_CLOUD_URL + "getControllerConfig?controllerConfigId=" +
                   platform::PercentEncode(controllerConfigID),
               Access::SignedIn),
       onReply);
}

void CindralSDK::CreateControllerCfg(const OnSucceed<CloudControllerConfigResult>& succeed,
                                     const OnFailed& failed) {
  auto onReply = [succeed, failed](const platform::HttpResponse& response) {
    auto outcome = Check<CloudControllerConfigResult>(response, ERR_EXCEPTION, true);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(failed, *failure);
    auto& reply = std::get<0>(outcome);
    if (!reply.hasData || reply.data._id.empty())
      return Report(failed, {ERR_EXCEPTION, "the new record has no id"});
    if (succeed) succeed(std::move(reply.data));
  };
  std::vector<platform::HttpFormField> form{{"gameDataId", gameDataID}};
  Send(Request(Method::Post, BASE_CLOUD_URL + "createControllerConfig", Access::SignedIn,
               std::move(form)),
       onReply);
}

void CindralSDK::ProcessUploadControllerCfg(
    const std::string& localFilePath, std::string controllerConfigID,
    const OnSucceed<CloudControllerConfigUploadResult>& succeed, const OnFailed& failed) {
  auto file = ReadFileText(localFilePath);
  if (!file) return Report(failed, {ERR_FILE_NOT_FOUND, "File not found"});
  auto onReply = [succeed, failed](const platform::HttpResponse& response) {
    auto outcome = Check<CloudControllerConfigUploadResult>(response, ERR_EXCEPTION, true);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(failed, *failure);
    if (succeed) succeed(std::move(std::get<0>(outcome).data));
  };
  std::vector<platform::HttpFormField> form{{"file", std::move(*file), "save", "text/plain"},
                                            {"controllerConfigId", std::move(controllerConfigID)}};
  Send(Request(Method::Post, BASE_CLOUD_URL + "updateControllerConfig", Access::SignedIn,
               std::move(form)),
       onReply);
}

void CindralSDK::UploadControllerConfig(const std::string& localFilePath,
                                        const std::optional<std::string>& controllerConfigID,
                                        const OnSucceed<CloudControllerConfigUploadResult>& succeed,
                                        const OnFailed& failed) {
  if (!IsAuthenticated()) return Report(failed, {ERR_UNAUTHORIZE, "Unauthorized"});
  auto withData = [this, localFilePath, controllerConfigID, succeed, failed]() {
    if (!IsStrEqualNull(controllerConfigID))
      return ProcessUploadControllerCfg(localFilePath, *controllerConfigID, succeed, failed);
    // A record creation that fails is told to the caller like any other step. The analyzer takes
    // the captured this for null on this path; it is the SDK that runs the lambda.
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage)
    CreateControllerCfg(
        engine::BindFn<void(CloudControllerConfigResult)>(
            this,
            [this, localFilePath, succeed, failed](const CloudControllerConfigResult& r) {
              ProcessUploadControllerCfg(localFilePath, r._id, succeed, failed);
            }),
        failed);
  };
  WithGameDataRecord(withData, failed);
}

}  // namespace tw
