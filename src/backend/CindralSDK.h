// The app's one client of the in-house backend: the base addresses, the signed-in player's token
// and one operation per backend call. Every call sends one HTTPS request from a task of this
// component, waits for it frame by frame, reads the reply envelope and ends in exactly one of its
// two callbacks (either may be absent). Tokens are kept sealed in the settings and never logged.
// Main thread only: the calls, their tasks and every callback.
//
// One header, one source file per duty: the request frame (CindralSDK.cpp), sign-in and tokens
// (CindralSDKAuth.cpp), the first and second versions of the cloud cells (CindralSDKCloudV1.cpp,
// CindralSDKCloudV2.cpp), the controller-configuration copy (CindralSDKControllerConfig.cpp),
// remote configuration, legal versions and newsletter (CindralSDKRemoteConfig.cpp), and the lobby
// with the invite links (CindralSDKLobby.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "backend/AdvertisingId.h"
#include "backend/BackendConfig.h"
#include "backend/CloudCellRecords.h"
#include "backend/ControllerConfigRecords.h"
#include "backend/GameCellRecords.h"
#include "backend/LoobyDataResult.h"
#include "backend/RemoteConfigRecords.h"
#include "backend/ResultMessage.h"
#include "backend/TokenResult.h"
#include "engine/core/Task.h"
#include "frame/CindralSingleton.h"
#include "platform/HttpClient.h"
#include "platform/SettingsStore.h"
#include "platform/TokenSealer.h"
#include "utility/MyTime.h"

namespace tw {

template <class T>
using OnSucceed = std::function<void(T)>;
using OnFailed = std::function<void(int32_t errorCode, std::string message)>;

class CindralSDK : public CindralSingleton<CindralSDK> {
 public:
  enum class PlatformOS : int32_t { UNKNOWN = 0, PC = 1, iOS = 2, Android = 3 };

  static constexpr const char* BASE_AUTH = "tvsso";
  static constexpr const char* BASE_CLOUD = "api";
  static constexpr const char* BASE_CONFIG = "CindralStandalone";
  static constexpr const char* BASE_LOBBY = "lobby";
  static constexpr int32_t ERR_EXCEPTION = 102;
  static constexpr int32_t ERR_NONE = 200;
  static constexpr int32_t ERR_UNAUTHORIZE = 401;
  static constexpr int32_t ERR_AUTH_FAILED = 140;
  static constexpr int32_t ERR_TOKEN_INVALID = 141;
  static constexpr int32_t ERR_TOKEN_EXPIRED = 142;
  static constexpr int32_t ERR_FILE_NOT_FOUND = 404;
  static constexpr const char* TOKEN_STRING = "cindral_access_token";
  static constexpr const char* TOKEN_EXPIRE = "cindral_token_expire";
  static constexpr const char* TOKEN_REFRESH = "cindral_refresh_token";
  static constexpr const char* GAME_DATA_STRING = "cindral_game_data_id";
  static constexpr const char* CLOUD_SAVE_LAST_TIMESTAMP = "cindral_cloud_save_last_timestamp";
  static inline const std::string NOT_UPLOADED = "NOT_UPLOADED";

  // Where the requests go. The app sets it before the SDK wakes; without it the build settings
  // are used.
  static void Configure(BackendConfig config);
  // Where this client's requests go, as it took them at wake.
  [[nodiscard]] const BackendConfig& config() const { return config_; }

  // --- state
  std::string HTTPS = "https://";
  std::string BASE_AUTHEN_URL;
  std::string BASE_CLOUD_URL;
  std::string BASE_CONFIG_URL;
  std::string BASE_LOBBY_URL;
  std::optional<std::string> gameInfoID;
  std::string playerID;
  std::optional<std::string> accessToken;
  Utility::MyTime::DateTime expireDate;
  Utility::MyTime::DateTime curservertime;
  Utility::MyTime::DateTime curlocaltime;
  OnSucceed<TokenResult> succeed;  // of the sign-in under way
  OnFailed failed;                 // of the sign-in under way
  bool isAuthenticated = false;
  std::string gameDataID;
  std::vector<std::string> adBlockedRegions;
  std::string gameTitle;

  CindralSDK();

  // --- the request frame
  void Setup(std::string gameInfoId);
  [[nodiscard]] static bool IsStrEqualNull(const std::optional<std::string>& text);
  [[nodiscard]] static bool CheckResult(int32_t responseCode);
  // A plain GET with no headers: the error text, or the whole body. For the caller to start.
  // `maxResponseBytes` bounds the body (0: the transport's own limit).
  [[nodiscard]] engine::Task WebRequestGet(std::string address,
                                           std::function<void(std::string)> onError,
                                           std::function<void(std::string)> onDone,
                                           uint64_t maxResponseBytes = 0);
  // Sends one request and, once it has ended, leaves its response in `response`, which the
  // awaiting caller keeps alive. Without an HTTPS client the response carries that error.
  [[nodiscard]] static engine::Task Transfer(platform::HttpRequest request,
                                             platform::HttpResponse& response);

  // --- sign-in, tokens and profile
  void AuthenticateGG(std::string authCode, OnSucceed<TokenResult> onSucceed, OnFailed onFailed);
  void AuthenticateGameCenter(std::string publicKeyURL, std::string playerId, std::string bundleID,
                              std::string timestamp, std::string salt, std::string signature,
                              std::string playerName, OnSucceed<TokenResult> onSucceed,
                              OnFailed onFailed);
  void GetServerTime(const std::function<void(bool)>& callback = {});
  bool isAccessTokenValid(const std::function<void(bool)>& callback = {});
  bool isAccessTokenNotExpired(const std::function<void(bool)>& callback = {});
  [[nodiscard]] bool IsAuthenticated() const { return isAuthenticated; }
  void ClearToken();
  void GetUserID_New(const OnSucceed<std::string>& onSucceed, const OnFailed& onFailed);
  void GetAndTrackingAdsId();
  void trackingAdsId(std::string adsId, const OnSucceed<std::string>& onSucceed,
                     const OnFailed& onFailed);
  void GetUserAge(OnSucceed<int32_t> onSucceed, OnFailed onFailed);
  void UpdateUserAge(int32_t age, OnSucceed<int32_t> onSucceed, OnFailed onFailed);
  // The platform's advertising identifier; the desktop has none.
  void SetAdvertisingId(std::unique_ptr<AdvertisingId> source);
  // The estimated server time: the last server time plus what the device clock moved since.
  [[nodiscard]] Utility::MyTime::DateTime EstimatedServerTime() const;

  // --- cloud game data and cells, first version
  [[nodiscard]] std::optional<std::string> GameDataID() const;
  void GetGameData(const OnSucceed<std::vector<CloudGameDataResult>>& onSucceed,
                   const OnFailed& onFailed);
  void CreateGameDataID(std::string gameInfoId, const OnSucceed<CloudGameDataResult>& onSucceed,
                        const OnFailed& onFailed);
  void CreateGameCell(const OnSucceed<CloudCellDataResult>& onSucceed, const OnFailed& onFailed);
  void GetListGameCell(const OnSucceed<std::vector<CloudCellDataResult>>& onSucceed,
                       const OnFailed& onFailed);
  void GetGameCellList(const OnSucceed<std::vector<CloudCellDataResult>>& onSucceed,
                       const OnFailed& onFailed);
  void GetGameCellInfo(const std::string& cellId, const OnSucceed<CloudCellDataResult>& onSucceed,
                       const OnFailed& onFailed);
  void DeleteSave(std::string cellID, const OnSucceed<CloudGameDataResult>& onSucceed,
                  const OnFailed& onFailed);
  void UploadSave(const std::string& localFilePath, const std::optional<std::string>& cellID,
                  int32_t hoursPlayed, PlatformOS os,
                  const OnSucceed<CloudCellUploadResult>& onSucceed, const OnFailed& onFailed);
  void ProcessUploadSave(const std::string& localFilePath, std::string cellID, int32_t hoursPlayed,
                         PlatformOS os, const OnSucceed<CloudCellUploadResult>& onSucceed,
                         const OnFailed& onFailed);
  void SaveCloudSaveTimestamp();
  [[nodiscard]] bool CheckCloudSaveInterval() const { return true; }

  // --- controller-configuration copy
  // The build's fixed record id, the same for every player.
  [[nodiscard]] static std::string ControllerConfigID();
  void GetControllerCongifInfo(const std::string& controllerConfigID,
                               const OnSucceed<CloudControllerConfigResult>& succeed,
                               const OnFailed& failed);
  void CreateControllerCfg(const OnSucceed<CloudControllerConfigResult>& succeed,
                           const OnFailed& failed);
  void ProcessUploadControllerCfg(const std::string& localFilePath, std::string controllerConfigID,
                                  const OnSucceed<CloudControllerConfigUploadResult>& succeed,
                                  const OnFailed& failed);
  // Makes the game-data record and, without an id, the record as needed, then uploads the file.
  void UploadControllerConfig(const std::string& localFilePath,
                              const std::optional<std::string>& controllerConfigID,
                              const OnSucceed<CloudControllerConfigUploadResult>& succeed,
                              const OnFailed& failed);

  // --- cloud cells, second version
  void GetGameCellList_New(const OnSucceed<std::vector<GameCellDownloadDTO>>& onSucceed,
                           const OnFailed& onFailed);
  void UploadSave_New(const std::string& localFilePath, std::optional<std::string> cellID,
                      const std::string& checksum, int32_t hoursNumber, int64_t dateUpdate,
                      const std::string& language, bool cheat, int32_t os,
                      const OnSucceed<GameCellDTO>& onSucceed, const OnFailed& onFailed);
  void ProcessCreateGameCell_New(const std::string& localFilePath, const std::string& checksum,
                                 int32_t hoursNumber, int64_t dateUpdate,
                                 const std::string& language, bool cheat, int32_t os,
                                 const OnSucceed<GameCellDTO>& onSucceed, const OnFailed& onFailed);
  void ProcessUploadSave_New(const std::string& localFilePath, std::string actionUrl,
                             nlohmann::ordered_json amazonData, const std::string& cellID,
                             const std::string& checksum, int32_t hoursNumber, int64_t dateUpdate,
                             const std::string& language, bool cheat, int32_t os,
                             const OnSucceed<GameCellDTO>& onSucceed, const OnFailed& onFailed);
  void ProcessUploadSaveData_New(std::string cellID, std::string checksum, int32_t hoursNumber,
                                 int64_t dateUpdate, const std::string& language, bool cheat,
                                 int32_t os, const OnSucceed<GameCellDTO>& onSucceed,
                                 const OnFailed& onFailed);
  void DeleteSave_New(std::string cellID, const OnSucceed<GameCellDTO>& onSucceed,
                      const OnFailed& onFailed);

  // --- remote configuration, legal versions, newsletter
  void DownloadGameConfigFromServer();
  [[nodiscard]] std::vector<std::string> GetUnderAgeAdBlockedRegions();
  [[nodiscard]] std::string GetGameTitle();
  void DownloadControllerMappingFromServer();
  void onCheckNewVersionAvaiable(const std::string& gameKey, int32_t version, int32_t os,
                                 const OnSucceed<ForceUpdateResponse>& onSucceed,
                                 const OnFailed& onFailed);
  void CheckForUpdateLegal(const std::function<void()>& onDone,
                           const std::function<void()>& onError);
  // The country table packaged with the app, applied in place of one that never came.
  void ApplyPackagedCountryTable();
  void sendSubcriberMail(const std::string& address, const OnSucceed<std::string>& onSucceed,
                         const std::function<void(std::string, std::string)>& onFailed);
  [[nodiscard]] static std::string FOLDER_DOWNLOAD();
  [[nodiscard]] static std::string FOLDER_LEGALCOUNTRYINDEX();
  [[nodiscard]] static std::string PATH_LEGAL();
  [[nodiscard]] static std::string PATH_COUNTRYINDEX();

  // --- lobby machines and invite links
  void CreateMachineRequest(std::string gameId, std::string gameVersion,
                            const OnSucceed<LoobyDataResult>& onSucceed, const OnFailed& onFailed);
  void FindMachineRequest(std::string gameId, std::string gameVersion, std::string room,
                          const OnSucceed<LoobyDataResult>& onSucceed, const OnFailed& onFailed);
  void QuickJoinMachineRequest(std::string gameId, std::string gameVersion,
                               const OnSucceed<LoobyDataResult>& onSucceed,
                               const OnFailed& onFailed);
  [[nodiscard]] std::string GenerateLinkInviteToJoinRoom(const std::string& roomid) const;
  [[nodiscard]] std::string GenerateLinkInviteFriend() const;

 protected:
  void RegisterInstance() override;
  void Start() override;

 private:
  // Which headers a call carries.
  enum class Access { Open, GameKey, SignedIn };
  // The outcome of the frame's steps 5 to 7: the envelope of a reply that passed its success
  // test, or the failure to report.
  struct Failure {
    int32_t code = 0;
    std::string message;
  };
  using Reply = std::function<void(const platform::HttpResponse&)>;

  [[nodiscard]] platform::HttpRequest Request(platform::HttpRequest::Method method, std::string url,
                                              Access access,
                                              std::vector<platform::HttpFormField> form = {}) const;
  // Sends the request from a task of this component and hands the response to `reply`.
  void Send(platform::HttpRequest request, Reply reply);
  engine::Task Exchange(platform::HttpRequest request, Reply reply);
  // Steps 5 to 7 of the frame. `strict` asks for status 200 exactly, else CheckResult.
  template <class T>
  [[nodiscard]] static std::variant<ResultMessage<T>, Failure> Check(
      const platform::HttpResponse& response, int32_t transportCode, bool strict);
  static void Report(const OnFailed& onFailed, const Failure& failure);
  [[nodiscard]] static Reply AgeReply(OnSucceed<int32_t> onSucceed, OnFailed onFailed);

  // Tokens in the settings, sealed.
  void StoreSecret(const char* key, const std::string& value);
  [[nodiscard]] std::optional<std::string> LoadSecret(const char* key);
  void FinishSignIn(const ResultMessage<TokenResult>& reply);
  void Authenticate(std::vector<platform::HttpFormField> form, std::string address);
  void StoreGameDataID(const std::string& id);
  // Runs `next` once the player's game-data record is known, making it first when needed.
  void WithGameDataRecord(const std::function<void()>& next, const OnFailed& onFailed);
  [[nodiscard]] static std::optional<std::string> ReadFileText(const std::string& path);

  // Cut out of the legal check: applying a country table, stored or packaged.
  void ApplyCountryTable(const std::string& text, bool packaged);
  [[nodiscard]] static std::optional<std::string> PackagedCountryTable();
  void OnLegalIndex(const std::string& body, const std::function<void()>& onDone,
                    const std::function<void()>& onError);
  void LobbyRequest(const char* call, std::vector<platform::HttpFormField> form,
                    const OnSucceed<LoobyDataResult>& onSucceed, const OnFailed& onFailed);

  static inline std::optional<BackendConfig> configured_;
  BackendConfig config_;
  std::unique_ptr<platform::TokenSealer> sealer_;
  std::unique_ptr<AdvertisingId> advertisingId_ = std::make_unique<NoAdvertisingId>();
  bool firstStart_ = true;
};

template <class T>
inline std::variant<ResultMessage<T>, CindralSDK::Failure> CindralSDK::Check(
    const platform::HttpResponse& response, int32_t transportCode, bool strict) {
  if (!response.ok()) return Failure{transportCode, response.error};
  auto envelope = ParseResultMessage<T>(response.body);
  if (!envelope) return Failure{ERR_EXCEPTION, envelope.error()};
  const bool success = strict ? envelope->status == ERR_NONE : CheckResult(envelope->status);
  if (!success) return Failure{envelope->code, envelope->message};
  return std::move(envelope).value();
}

}  // namespace tw
