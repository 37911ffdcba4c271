// CindralSDK: the lobby's three room requests and the two invite texts.
#include <cctype>

#include "backend/CindralSDK.h"
#include "frame/GameConfigs.h"
#include "platform/HttpUrl.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

namespace {

// The localized text with the game's alias in its one placeholder.
std::string WithAlias(std::string_view key) {
  std::string text = Utility::MyLocalizationManager::LoadKey(key);
  if (auto at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, GameConfigs::gameAlias);
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void CindralSDK::LobbyRequest(const char* call, std::vector<platform::HttpFormField> form,
                              const OnSucceed<LoobyDataResult>& onSucceed,
                              const OnFailed& onFailed) {
  auto onReply = [onSucceed, onFailed](const platform::HttpResponse& response) {
    auto outcome = Check<LoobyDataResult>(response, ERR_EXCEPTION, true);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(onFailed, *failure);
    if (onSucceed) onSucceed(std::get<0>(outcome).data);
  };
  // The lobby hears who asks even before sign-in: the header then carries no token.
  auto request = Request(platform::HttpRequest::Method::Post, BASE_LOBBY_URL + call,
                         Access::SignedIn, std::move(form));
  Send(std::move(request), onReply);
}

void CindralSDK::CreateMachineRequest(std::string gameId, std::string gameVersion,
                                      const OnSucceed<LoobyDataResult>& onSucceed,
                                      const OnFailed& onFailed) {
  LobbyRequest("room/create",
               {{"gameId", std::move(gameId)}, {"gameVersion", std::move(gameVersion)}}, onSucceed,
               onFailed);
}

void CindralSDK::FindMachineRequest(std::string gameId, std::string gameVersion, std::string room,
                                    const OnSucceed<LoobyDataResult>& onSucceed,
                                    const OnFailed& onFailed) {
  LobbyRequest("room/find",
               {{"gameId", std::move(gameId)},
                {"gameVersion", std::move(gameVersion)},
                {"room", std::move(room)}},
               onSucceed, onFailed);
}

void CindralSDK::QuickJoinMachineRequest(std::string gameId, std::string gameVersion,
                                         const OnSucceed<LoobyDataResult>& onSucceed,
                                         const OnFailed& onFailed) {
  LobbyRequest("room/quick_join",
               {{"gameId", std::move(gameId)}, {"gameVersion", std::move(gameVersion)}}, onSucceed,
               onFailed);
}

std::string CindralSDK::GenerateLinkInviteToJoinRoom(const std::string& roomid) const {
  return WithAlias("_MULTIPLAYER_INVITE_JOIN_ROOM") + BASE_CLOUD_URL + "invite/" +
         Lower(GameConfigs::GameCode) + "?goto=multiplayer&room=" + platform::PercentEncode(roomid);
}

std::string CindralSDK::GenerateLinkInviteFriend() const {
  return WithAlias("_INVITE_FRIENDS") + BASE_CLOUD_URL + "invite/" + Lower(GameConfigs::GameCode) +
         "?goto=invite";
}

}  // namespace tw
