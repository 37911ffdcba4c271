/*
 * Loads the settings from a JSON file, or writes that file with the defaults when there is none.
 * Values from the file are laid over the built-in ones key by key and then checked for range.
 * Problems are reported through the error text; a Settings object is returned either way and is to
 * be used only when that text is empty.
 */
#include "services/Settings.h"

#include <algorithm>

#include "services/AtomicFile.h"
#include "services/Json.h"

namespace Services {
namespace {

// The key names must match those LoadSettings takes, so a new setting needs a line in both places.
nlohmann::ordered_json ToJson(const Settings& s) {
  nlohmann::ordered_json j;
  j["gameKeys"] = s.gameKeys;
  j["legalGameId"] = s.legalGameId;
  j["productName"] = s.productName;
  j["accessTokenSeconds"] = s.accessTokenSeconds;
  j["refreshTokenSeconds"] = s.refreshTokenSeconds;
  j["playSessionSeconds"] = s.playSessionSeconds;
  j["signInCodeSeconds"] = s.signInCodeSeconds;
  j["storageFormSeconds"] = s.storageFormSeconds;
  j["downloadLinkSeconds"] = s.downloadLinkSeconds;
  j["maxUploadBytes"] = s.maxUploadBytes;
  j["minimumVersion"] = s.minimumVersion;
  j["latestVersion"] = s.latestVersion;
  j["updateUrl"] = s.updateUrl;
  j["relayPort"] = s.relayPort;
  j["relayTickMicros"] = s.relayTickMicros;
  j["relayFramePerUpdate"] = s.relayFramePerUpdate;
  j["relayWaitingSeconds"] = s.relayWaitingSeconds;
  j["lobbyTokenSeconds"] = s.lobbyTokenSeconds;
  // The first push_back turns the absent entry into an array; with no leaderboards the key is not
  // written at all.
  for (const auto& board : s.leaderboards)
    j["leaderboards"].push_back({{"id", board.id}, {"title", board.title}});
  return j;
}

// An absent key leaves the field at its default; a value of the wrong type throws, and
// LoadSettings turns that into its error text.
template <class T>
void Take(const nlohmann::json& j, const char* name, T& field) {
  if (j.contains(name)) field = j.at(name).get<T>();
}

}  // namespace

// An empty key, as from a request without the header, is refused even if the list contains one.
bool Settings::IsGameKey(const std::string& key) const {
  return !key.empty() && std::find(gameKeys.begin(), gameKeys.end(), key) != gameKeys.end();
}

// The pointer refers into the leaderboards vector and holds only while that is unchanged; nullptr
// means an unknown id.
const Leaderboard* Settings::FindLeaderboard(const std::string& id) const {
  for (const auto& board : leaderboards)
    if (board.id == id) return &board;
  return nullptr;
}

// Success does not clear error, so the caller passes in an empty string.
Settings LoadSettings(const std::filesystem::path& file, std::string& error) {
  Settings settings;
  if (!std::filesystem::exists(file)) {
    error = WriteFileAtomically(file, ToJson(settings).dump(2) + "\n");
    return settings;
  }
  std::string text;
  if (!ReadWholeFile(file, 1 << 20, text)) {
    error = "cannot read " + file.string();
    return settings;
  }
  const auto j = ParseJson(text, error);
  if (!j || !j->is_object()) {
    // Text that parses but is not an object, such as [1], has no parser message and gets this one
    // instead.
    error = file.string() + ": " + (error.empty() ? "not a JSON object" : error);
    return settings;
  }
  try {
    Take(*j, "gameKeys", settings.gameKeys);
    Take(*j, "legalGameId", settings.legalGameId);
    Take(*j, "productName", settings.productName);
    Take(*j, "accessTokenSeconds", settings.accessTokenSeconds);
    Take(*j, "refreshTokenSeconds", settings.refreshTokenSeconds);
    Take(*j, "playSessionSeconds", settings.playSessionSeconds);
    Take(*j, "signInCodeSeconds", settings.signInCodeSeconds);
    Take(*j, "storageFormSeconds", settings.storageFormSeconds);
    Take(*j, "downloadLinkSeconds", settings.downloadLinkSeconds);
    Take(*j, "maxUploadBytes", settings.maxUploadBytes);
    Take(*j, "minimumVersion", settings.minimumVersion);
    Take(*j, "latestVersion", settings.latestVersion);
    Take(*j, "updateUrl", settings.updateUrl);
    Take(*j, "relayPort", settings.relayPort);
    Take(*j, "relayTickMicros", settings.relayTickMicros);
    Take(*j, "relayFramePerUpdate", settings.relayFramePerUpdate);
    Take(*j, "relayWaitingSeconds", settings.relayWaitingSeconds);
    Take(*j, "lobbyTokenSeconds", settings.lobbyTokenSeconds);
    if (j->contains("leaderboards")) {
      // A list in the file replaces the default boards instead of adding to them, so an empty list
      // leaves none. Each entry must have an id; a missing title becomes "".
      settings.leaderboards.clear();
      for (const auto& board : j->at("leaderboards"))
        settings.leaderboards.push_back(
            {board.at("id").get<std::string>(), board.value("title", "")});
    }
  } catch (const nlohmann::json::exception& e) {
    error = file.string() + ": " + e.what();
    return settings;
  }
  // Both ends are allowed: 1 second and 315360000 seconds (10 * 365 * 24 * 3600) pass, 0 does not.
  for (const auto* seconds :
       {&settings.accessTokenSeconds, &settings.refreshTokenSeconds, &settings.playSessionSeconds,
        &settings.signInCodeSeconds, &settings.storageFormSeconds, &settings.downloadLinkSeconds})
    if (*seconds <= 0 || *seconds > 10LL * 365 * 24 * 3600)
      error = file.string() + ": every lifetime must be from 1 second to 10 years";
  // 256 << 20 is the 268435456 named in the message; change both together.
  if (settings.maxUploadBytes <= 0 || settings.maxUploadBytes > (256LL << 20))
    error = file.string() + ": maxUploadBytes must be from 1 to 268435456";
  // With no keys IsGameKey would refuse every call that needs one.
  if (settings.gameKeys.empty()) error = file.string() + ": gameKeys must name at least one key";
  return settings;
}

}  // namespace Services
