// The server's settings: the values a real deployment would hold (game keys, lifetimes, the
// leaderboards), read from config.json in the data folder, which the first start writes with
// the defaults. Read once at start; request threads only read it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Services {

struct Leaderboard {
  std::string id;
  std::string title;
};

struct Settings {
  std::vector<std::string> gameKeys{"5b7f3c2e-9a41-4d6b-8e0f-2c1a7d9e4b36"};
  // The product's name in the legal service's queries.
  std::string legalGameId = "tusk-warden-classic";
  std::string productName = "Tusk Warden Classic";
  std::int64_t accessTokenSeconds = 30LL * 24 * 3600;
  std::int64_t refreshTokenSeconds = 90LL * 24 * 3600;
  std::int64_t playSessionSeconds = 30LL * 24 * 3600;
  std::int64_t signInCodeSeconds = 5 * 60;
  std::int64_t storageFormSeconds = 15 * 60;
  std::int64_t downloadLinkSeconds = 3600;
  std::int64_t maxUploadBytes = 16 * 1024 * 1024;
  std::int64_t minimumVersion = 0;
  std::int64_t latestVersion = 1;
  std::string updateUrl = "market://details?id=net.tuskwarden.classic";
  std::vector<Leaderboard> leaderboards{{"LB_TUSK_WARDEN_HISCORE", "High scores"}};
  // The relay of online two-player play: its port on loopback (0: any free one), how often it
  // sends a frame update, how many frames each update lets run, how long a room waits for a
  // player who left, and how long a lobby token stays good.
  std::int64_t relayPort = 0;
  std::int64_t relayTickMicros = 16667;
  std::int64_t relayFramePerUpdate = 1;
  std::int64_t relayWaitingSeconds = 60;
  std::int64_t lobbyTokenSeconds = 120;

  [[nodiscard]] bool IsGameKey(const std::string& key) const;
  [[nodiscard]] const Leaderboard* FindLeaderboard(const std::string& id) const;
};

// Reads `file`, writing it with the defaults first when it does not exist. Members left out
// keep their defaults. Empty `error` on success.
[[nodiscard]] Settings LoadSettings(const std::filesystem::path& file, std::string& error);

}  // namespace Services
