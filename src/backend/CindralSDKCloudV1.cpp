// CindralSDK: the first version of the cloud save, one game-data record per player and game with
// its cells, and the cloud-upload stamp that the second version shares.
#include <utility>

#include "backend/BackendDate.h"
#include "backend/CindralSDK.h"
#include "engine/core/Bind.h"
#include "platform/HttpUrl.h"
#include "utility/MySettings.h"

namespace tw {

namespace {

using Method = platform::HttpRequest::Method;
using Json = nlohmann::ordered_json;

// The text sent in the platformOs field. The default branch also covers a number cast to the enum
// that matches none of its names.
const char* OsName(CindralSDK::PlatformOS os) {
  switch (os) {
    case CindralSDK::PlatformOS::PC:
      return "PC";
    case CindralSDK::PlatformOS::iOS:
      return "iOS";
    case CindralSDK::PlatformOS::Android:
      return "Android";
    default:
      return "UNKNOWN";
  }
}

// The "datas" list of a reply, under "data" or at the top: the same lists the backend's
// well-formed replies hold, read from the parsed document rather than cut out of its text.
const Json* DatasOf(const Json& data, const Json& body) {
  // The nested list wins when both are present, and an empty array counts as found. The result
  // points into one of the two arguments, so callers keep both documents in named variables for as
  // long as they use it.
  for (const Json* holder : {&data, &body}) {
    if (!holder->is_object()) continue;
    auto it = holder->find("datas");
    if (it != holder->end() && it->is_array()) return &*it;
  }
  return nullptr;
}

template <class Record>
std::vector<Record> ReadList(const Json& array) {
  // Field reads a named member of an object, so the bare array is wrapped under a name first.
  Json wrapper = Json::object();
  wrapper["datas"] = array;
  std::vector<Record> list;
  backend_json::Field(wrapper, "datas", list);
  return list;
}

}  // namespace

// Reads the settings, not the gameDataID member that the requests use. A stored empty text comes
// back as an empty string, not as none.
std::optional<std::string> CindralSDK::GameDataID() const {
  if (!Utility::MySettings::HasKey(GAME_DATA_STRING)) return std::nullopt;
  return Utility::MySettings::GetString(GAME_DATA_STRING);
}

// The member is set even when there is no settings store; the id then lasts for this run only.
void CindralSDK::StoreGameDataID(const std::string& id) {
  gameDataID = id;
  if (Utility::MySettings::Store()) {
    Utility::MySettings::SetString(GAME_DATA_STRING, id);
    Utility::MySettings::Save();
  }
}

void CindralSDK::GetGameData(const OnSucceed<std::vector<CloudGameDataResult>>& onSucceed,
                             const OnFailed& onFailed) {
  auto onReply = [onSucceed, onFailed](const platform::HttpResponse& response) {
    auto outcome = Check<Json>(response, ERR_EXCEPTION, true);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(onFailed, *failure);
    const Json& data = std::get<0>(outcome).data;
    std::vector<CloudGameDataResult> records;
    // The envelope gives access to "data" alone, while the list may sit beside it at the top
    // level, so the body is parsed once more. A failed parse yields a null document, which DatasOf
    // skips.
    const Json body = Utility::ParseJson(response.body).value_or(Json());
    // Three shapes are handled in order: a "datas" list, a single record directly under "data",
    // and anything else, which is a failure. An empty list is a success with no records, so
    // callers check for that themselves.
    if (const Json* list = DatasOf(data, body)) {
      records = ReadList<CloudGameDataResult>(*list);
    } else if (data.is_object()) {
      CloudGameDataResult one;
      Read(data, one);
      records.push_back(std::move(one));
    } else {
      return Report(onFailed, {ERR_EXCEPTION, "the game-data reply holds no record"});
    }
    if (onSucceed) onSucceed(std::move(records));
  };
  // Without a gameInfoID the field is still sent, with an empty value.
  std::vector<platform::HttpFormField> form{{"gameInfoId", gameInfoID.value_or("")}};
  Send(Request(Method::Post, BASE_CLOUD_URL + "gameDataInfo", Access::SignedIn, std::move(form)),
       onReply);
}

void CindralSDK::CreateGameDataID(std::string gameInfoId,
                                  const OnSucceed<CloudGameDataResult>& onSucceed,
                                  const OnFailed& onFailed) {
  auto onReply = [onSucceed, onFailed](const platform::HttpResponse& response) {
    auto outcome = Check<CloudGameDataResult>(response, ERR_EXCEPTION, true);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(onFailed, *failure);
    auto& reply = std::get<0>(outcome);
    // A record without an id is refused here, so WithGameDataRecord never stores an empty one.
    if (!reply.hasData || reply.data._id.empty())
      return Report(onFailed, {ERR_EXCEPTION, "the new game data has no id"});
    if (onSucceed) onSucceed(std::move(reply.data));
  };
  std::vector<platform::HttpFormField> form{{"gameInfoId", std::move(gameInfoId)}};
  Send(Request(Method::Post, BASE_CLOUD_URL + "createGameData", Access::SignedIn, std::move(form)),
       onReply);
}

void CindralSDK::CreateGameCell(const OnSucceed<CloudCellDataResult>& onSucceed,
                                const OnFailed& onFailed) {
  auto onReply = [onSucceed, onFailed](const platform::HttpResponse& response) {
    auto outcome = Check<CloudCellDataResult>(response, ERR_EXCEPTION, true);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(onFailed, *failure);
    auto& reply = std::get<0>(outcome);
    if (!reply.hasData || reply.data._id.empty())
      return Report(onFailed, {ERR_EXCEPTION, "the new cell has no id"});
    if (onSucceed) onSucceed(std::move(reply.data));
  };
  // The id is read at the moment of the call, so the game-data record has to be known beforehand;
  // UploadSave sees to that through WithGameDataRecord.
  std::vector<platform::HttpFormField> form{{"gameDataId", gameDataID}};
  Send(Request(Method::Post, BASE_CLOUD_URL + "createGameCell", Access::SignedIn, std::move(form)),
       onReply);
}

void CindralSDK::GetListGameCell(const OnSucceed<std::vector<CloudCellDataResult>>& onSucceed,
                                 const OnFailed& onFailed) {
  auto onReply = [onSucceed, onFailed](const platform::HttpResponse& response) {
    auto outcome = Check<Json>(response, ERR_EXCEPTION, true);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(onFailed, *failure);
    const Json body = Utility::ParseJson(response.body).value_or(Json());
    const Json* list = DatasOf(std::get<0>(outcome).data, body);
    // A missing list is a failure, while an empty one is a success: a player without cells gets an
    // empty vector.
    if (!list) return Report(onFailed, {ERR_EXCEPTION, "the cell list reply holds no list"});
    if (onSucceed) onSucceed(ReadList<CloudCellDataResult>(*list));
  };
  // The id becomes part of a query string, so it is percent-encoded; an "&" inside it would
  // otherwise end the parameter, where "%26" does not.
  Send(Request(Method::Get,
               BASE_CLOUD_URL +
                   "getGameCellByGameData?gameDataId=" + platform::PercentEncode(gameDataID),
               Access::SignedIn),
       onReply);
}

// With a known game-data id the cells are fetched in one request. Otherwise GetGameData finds the
// record first, and the id is stored so that the next call takes the short way.
void CindralSDK::GetGameCellList(const OnSucceed<std::vector<CloudCellDataResult>>& onSucceed,
                                 const OnFailed& onFailed) {
  if (!IsStrEqualNull(gameDataID)) return GetListGameCell(onSucceed, onFailed);
  auto onData = [this, onSucceed, onFailed](std::vector<CloudGameDataResult> records) {
    // The emptiness test has to come first, since front() on an empty vector is undefined. Only
    // the first record is used, whatever number came back.
    if (records.empty() || records.front()._id.empty())
      return Report(onFailed, {ERR_EXCEPTION, "Exception"});
    StoreGameDataID(records.front()._id);
    GetListGameCell(onSucceed, onFailed);
  };
  GetGameData(engine::BindFn<void(std::vector<CloudGameDataResult>)>(this, onData), onFailed);
}

void CindralSDK::GetGameCellInfo(const std::string& cellId,
                                 const OnSucceed<CloudCellDataResult>& onSucceed,
                                 const OnFailed& onFailed) {
  auto onReply = [onSucceed, onFailed](const platform::HttpResponse& response) {
    auto outcome = Check<CloudCellDataResult>(response, ERR_EXCEPTION, true);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(onFailed, *failure);
    auto& reply = std::get<0>(outcome);
    if (!reply.hasData) return Report(onFailed, {ERR_EXCEPTION, "the cell reply holds no cell"});
    if (onSucceed) onSucceed(std::move(reply.data));
  };
  Send(Request(Method::Get,
               BASE_CLOUD_URL + "getGameCell?gameCellId=" + platform::PercentEncode(cellId),
               Access::SignedIn),
       onReply);
}

void CindralSDK::DeleteSave(std::string cellID, const OnSucceed<CloudGameDataResult>& onSucceed,
                            const OnFailed& onFailed) {
  auto onReply = [onSucceed, onFailed](const platform::HttpResponse& response) {
    auto outcome = Check<CloudGameDataResult>(response, ERR_EXCEPTION, true);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(onFailed, *failure);
    // Unlike the other calls for a single record, this one does not ask for data: the status alone
    // decides, and the callback gets whatever record the envelope carries.
    if (onSucceed) onSucceed(std::move(std::get<0>(outcome).data));
  };
  std::vector<platform::HttpFormField> form{{"gameCellId", std::move(cellID)}};
  Send(Request(Method::Post, BASE_CLOUD_URL + "deleteGameCell", Access::SignedIn, std::move(form)),
       onReply);
}

// Runs up to three requests in a row: make the game-data record if none is known, make a cell if
// none was given, then send the file. The lambdas are built from the last step back to the first
// and capture by value, because the reference parameters may be gone by the time a reply arrives.
void CindralSDK::UploadSave(const std::string& localFilePath,
                            const std::optional<std::string>& cellID, int32_t hoursPlayed,
                            PlatformOS os, const OnSucceed<CloudCellUploadResult>& onSucceed,
                            const OnFailed& onFailed) {
  // Checked before the stamp is written, so a call without a sign-in leaves the last stamp as it
  // was.
  if (!isAuthenticated) return Report(onFailed, {ERR_UNAUTHORIZE, "Unauthorized"});
  // The stamp marks the start of an attempt; it is written before any request goes out and stays
  // if a later step fails.
  SaveCloudSaveTimestamp();

  // Each step that fails ends the upload with that failure; a cell is made at most once.
  auto withCell = [this, localFilePath, hoursPlayed, os, onSucceed, onFailed](std::string cell) {
    ProcessUploadSave(localFilePath, std::move(cell), hoursPlayed, os, onSucceed, onFailed);
  };
  auto withData = [this, cellID, withCell, onFailed]() {
    // A given cell is overwritten in place, and just the absent case makes a new one, whose id
    // then feeds the same upload step.
    if (!IsStrEqualNull(cellID)) return withCell(*cellID);
    CreateGameCell(engine::BindFn<void(CloudCellDataResult)>(
                       this, [withCell](const CloudCellDataResult& cell) { withCell(cell._id); }),
                   onFailed);
  };
  WithGameDataRecord(withData, onFailed);
}

// With a known id `next` runs at once, inside this call; otherwise it runs after the reply. If the
// record cannot be made, onFailed gets the failure and `next` does not run.
void CindralSDK::WithGameDataRecord(const std::function<void()>& next, const OnFailed& onFailed) {
  if (!IsStrEqualNull(gameDataID)) return next();
  CreateGameDataID(
      gameInfoID.value_or(""),
      engine::BindFn<void(CloudGameDataResult)>(this,
                                                [this, next](const CloudGameDataResult& record) {
                                                  // Stored before `next` runs, because the next step
                                                  // may be CreateGameCell, which sends gameDataID.
                                                  StoreGameDataID(record._id);
                                                  next();
                                                }),
      onFailed);
}

void CindralSDK::ProcessUploadSave(const std::string& localFilePath, std::string cellID,
                                   int32_t hoursPlayed, PlatformOS os,
                                   const OnSucceed<CloudCellUploadResult>& onSucceed,
                                   const OnFailed& onFailed) {
  // The whole file is read into memory up front, so a file that cannot be read ends the upload
  // with 404 and no request is sent.
  auto file = ReadFileText(localFilePath);
  if (!file) return Report(onFailed, {ERR_FILE_NOT_FOUND, "File not found"});
  auto onReply = [onSucceed, onFailed](const platform::HttpResponse& response) {
    auto outcome = Check<CloudCellUploadResult>(response, ERR_EXCEPTION, true);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(onFailed, *failure);
    auto& reply = std::get<0>(outcome);
    if (!reply.hasData) return Report(onFailed, {ERR_EXCEPTION, "the upload reply holds no cell"});
    if (onSucceed) onSucceed(std::move(reply.data));
  };
  // The text is moved into the form rather than copied, so `file` must not be used after this. The
  // form expects text values, hence the conversions of the hours and the platform; 12 hours on PC
  // go out as "12" and "PC".
  std::vector<platform::HttpFormField> form{{"file", std::move(*file), "save", "text/plain"},
                                            {"gameCellId", std::move(cellID)},
                                            {"hoursNumber", std::to_string(hoursPlayed)},
                                            {"platformOs", OsName(os)}};
  Send(Request(Method::Post, BASE_CLOUD_URL + "saveGameCell", Access::SignedIn, std::move(form)),
       onReply);
}

// The stamp comes from the device clock as local time, not from the server estimate, and each call
// replaces the previous one.
void CindralSDK::SaveCloudSaveTimestamp() {
  Utility::MySettings::SetString(CLOUD_SAVE_LAST_TIMESTAMP,
                                 FormatLocalTimestamp(Utility::MyTime::CurrentUnixTime()));
}

}  // namespace tw
