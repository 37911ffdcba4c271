// CindralSDK: the second version of the cloud save. An upload runs as: (create, when there is no
// cell) -> storage form -> file read -> storage POST -> record update.
#include "backend/CindralSDK.h"
#include "engine/core/Bind.h"
#include "frame/GameConfigs.h"
#include "platform/HttpUrl.h"

namespace tw {

namespace {

using Method = platform::HttpRequest::Method;
using Json = nlohmann::ordered_json;

// The fields the create and update requests share.
void AddCellFields(std::vector<platform::HttpFormField>& form, int32_t os,
                   const std::string& language, bool cheat) {
  form.push_back({"platform", std::to_string(os)});
  form.push_back({"lang", language});
  form.push_back({"cheat", cheat ? "True" : "False"});
  form.push_back({"category", std::to_string(GameConfigs::indexGame())});
}

}  // namespace

void CindralSDK::GetGameCellList_New(const OnSucceed<std::vector<GameCellDownloadDTO>>& onSucceed,
                                     const OnFailed& onFailed) {
  auto onReply = [onSucceed, onFailed](const platform::HttpResponse& response) {
    auto outcome = Check<Json>(response, ERR_EXCEPTION, false);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(onFailed, *failure);
    // The list is read from the parsed reply, never cut out of its text.
    Json wrapper = Json::object();
    wrapper["data"] = std::get<0>(outcome).data;
    if (!wrapper["data"].is_array())
      return Report(onFailed, {ERR_EXCEPTION, "the cell list reply holds no list"});
    GameCellDownloadDTOCollection cells;
    Read(wrapper, cells);
    if (onSucceed) onSucceed(std::move(cells.data));
  };
  Send(Request(Method::Get, BASE_CLOUD_URL + "games/cloud/download/cells/data", Access::SignedIn),
       onReply);
}

void CindralSDK::UploadSave_New(const std::string& localFilePath, std::optional<std::string> cellID,
                                const std::string& checksum, int32_t hoursNumber,
                                int64_t dateUpdate, const std::string& language, bool cheat,
                                int32_t os, const OnSucceed<GameCellDTO>& onSucceed,
                                const OnFailed& onFailed) {
  if (!isAuthenticated) return Report(onFailed, {ERR_UNAUTHORIZE, "Unauthorized"});
  if (IsStrEqualNull(cellID))
    return ProcessCreateGameCell_New(localFilePath, checksum, hoursNumber, dateUpdate, language,
                                     cheat, os, onSucceed, onFailed);

  const std::string cell = *cellID;
  auto onReply = [this, localFilePath, cell, checksum, hoursNumber, dateUpdate, language, cheat, os,
                  onSucceed, onFailed](const platform::HttpResponse& response) {
    auto outcome = Check<Json>(response, ERR_EXCEPTION, false);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(onFailed, *failure);
    Json form = std::get<0>(outcome).data;
    if (!form.is_object()) return Report(onFailed, {ERR_EXCEPTION, "the storage form is missing"});
    auto action = form.find("actionUrl");
    if (action == form.end() || !action->is_string() || action->get<std::string>().empty())
      return Report(onFailed, {ERR_EXCEPTION, "the storage form has no address"});
    const std::string actionUrl = action->get<std::string>();
    form.erase("actionUrl");
    ProcessUploadSave_New(localFilePath, actionUrl, std::move(form), cell, checksum, hoursNumber,
                          dateUpdate, language, cheat, os, onSucceed, onFailed);
  };
  Send(Request(Method::Get,
               BASE_CLOUD_URL + "games/cloud/upload/header/cells/" + platform::PercentEncode(cell),
               Access::SignedIn),
       onReply);
}

void CindralSDK::ProcessCreateGameCell_New(const std::string& localFilePath,
                                           const std::string& checksum, int32_t hoursNumber,
                                           int64_t dateUpdate, const std::string& language,
                                           bool cheat, int32_t os,
                                           const OnSucceed<GameCellDTO>& onSucceed,
                                           const OnFailed& onFailed) {
  auto onReply = [this, localFilePath, checksum, hoursNumber, dateUpdate, language, cheat, os,
                  onSucceed, onFailed](const platform::HttpResponse& response) {
    auto outcome = Check<GameCellDTO>(response, ERR_EXCEPTION, false);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(onFailed, *failure);
    const auto& reply = std::get<0>(outcome);
    // Without an id the upload would ask for a new cell again and again: it ends here instead.
    if (!reply.hasData || reply.data.gameCellId.empty())
      return Report(onFailed, {ERR_EXCEPTION, "the new cell has no id"});
    UploadSave_New(localFilePath, reply.data.gameCellId, checksum, hoursNumber, dateUpdate,
                   language, cheat, os, onSucceed, onFailed);
  };
  std::vector<platform::HttpFormField> form;
  AddCellFields(form, os, language, cheat);
  Send(Request(Method::Post, BASE_CLOUD_URL + "games/cloud/cells", Access::SignedIn,
               std::move(form)),
       onReply);
}

void CindralSDK::ProcessUploadSave_New(const std::string& localFilePath, std::string actionUrl,
                                       nlohmann::ordered_json amazonData, const std::string& cellID,
                                       const std::string& checksum, int32_t hoursNumber,
                                       int64_t dateUpdate, const std::string& language, bool cheat,
                                       int32_t os, const OnSucceed<GameCellDTO>& onSucceed,
                                       const OnFailed& onFailed) {
  auto file = ReadFileText(localFilePath);
  if (!file) return Report(onFailed, {ERR_FILE_NOT_FOUND, "File not found"});

  std::vector<platform::HttpFormField> form;
  for (const auto& [name, value] : amazonData.items())
    form.push_back({name, backend_json::TextOf(value)});
  form.push_back({"Content-Type", "text/plain"});
  form.push_back({"file", std::move(*file), cellID, "application/octet-stream"});

  auto onReply = [this, cellID, checksum, hoursNumber, dateUpdate, language, cheat, os, onSucceed,
                  onFailed](const platform::HttpResponse& response) {
    if (!response.ok()) return Report(onFailed, {ERR_EXCEPTION, response.error});
    ProcessUploadSaveData_New(cellID, checksum, hoursNumber, dateUpdate, language, cheat, os,
                              onSucceed, onFailed);
  };
  // The storage gets only the form's own headers: the player's token stays with the backend.
  Send(Request(Method::Post, std::move(actionUrl), Access::Open, std::move(form)), onReply);
}

void CindralSDK::ProcessUploadSaveData_New(std::string cellID, std::string checksum,
                                           int32_t hoursNumber, int64_t dateUpdate,
                                           const std::string& language, bool cheat, int32_t os,
                                           const OnSucceed<GameCellDTO>& onSucceed,
                                           const OnFailed& onFailed) {
  if (!CheckCloudSaveInterval() && onSucceed) {
    GameCellDTO held;
    held.status = NOT_UPLOADED;
    return onSucceed(held);
  }
  auto onReply = [this, onSucceed, onFailed](const platform::HttpResponse& response) {
    auto outcome = Check<GameCellDTO>(response, ERR_EXCEPTION, false);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(onFailed, *failure);
    auto& reply = std::get<0>(outcome);
    if (!reply.hasData) return Report(onFailed, {ERR_EXCEPTION, "the update reply holds no cell"});
    if (onSucceed) {
      SaveCloudSaveTimestamp();
      onSucceed(std::move(reply.data));
    }
  };
  std::vector<platform::HttpFormField> form{{"id", cellID},
                                            {"checksum", std::move(checksum)},
                                            {"hoursNumber", std::to_string(hoursNumber)},
                                            {"updateDate", std::to_string(dateUpdate)}};
  AddCellFields(form, os, language, cheat);
  auto request =
      Request(Method::Post, BASE_CLOUD_URL + "games/cloud/cells/" + platform::PercentEncode(cellID),
              Access::SignedIn, std::move(form));
  request.headers.push_back({"X-HTTP-Method-Override", "PUT"});
  Send(std::move(request), onReply);
}

void CindralSDK::DeleteSave_New(std::string cellID, const OnSucceed<GameCellDTO>& onSucceed,
                                const OnFailed& onFailed) {
  auto onReply = [onSucceed, onFailed](const platform::HttpResponse& response) {
    auto outcome = Check<GameCellDTO>(response, ERR_EXCEPTION, false);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(onFailed, *failure);
    if (onSucceed) onSucceed(std::move(std::get<0>(outcome).data));
  };
  std::vector<platform::HttpFormField> form{{"gameCellId", cellID}};
  auto request =
      Request(Method::Post, BASE_CLOUD_URL + "games/cloud/cells/" + platform::PercentEncode(cellID),
              Access::SignedIn, std::move(form));
  request.headers.push_back({"X-HTTP-Method-Override", "DELETE"});
  Send(std::move(request), onReply);
}

}  // namespace tw
