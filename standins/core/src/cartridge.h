// The cartridge the core plays: a checked view of the packed image (see cart_format.h).
//
// FromImage refuses an image whose header, checksum or sections are wrong, or that lacks any
// sprite, song, text or rule the game needs, so the game code can look assets up without checks.
// Owned by the core; read by the game and the renderer under the core's lock.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {

enum SpriteId {
  kHeroDown0,
  kHeroDown1,
  kHeroUp0,
  kHeroUp1,
  kHeroSide0,
  kHeroSide1,
  kCrab0,
  kCrab1,
  kGull0,
  kGull1,
  kBrute0,
  kBrute1,
  kWisp0,
  kWisp1,
  kBolt,
  kOrb,
  kFishSprite,
  kHornSprite,
  kHeartSprite,
  kBoom0,
  kBoom1,
  kBoom2,
  kSnow0,
  kSnow1,
  kSnow2,
  kWallTile,
  kGate,
  kKeep,
  kIconLife,
  kIconHorn,
  kSpriteCount
};

enum SongId { kSongTitle, kSongBattle, kSongOver, kSongCount };

enum TextId {
  kTextPress,
  kTextClassic,
  kTextHelp,
  kTextPlayers,
  kTextWave,
  kTextClear,
  kTextOver,
  kTextJoin,
  kTextRecord,
  kTextHigh,
  kTextBoss,
  kTextReady,
  kTextCount
};

enum RuleId {
  kRuleLives,
  kRuleBombs,
  kRuleMaxBombs,
  kRuleMaxLives,
  kRuleFireRate,
  kRuleDashFrames,
  kRuleDashWait,
  kRuleCount
};

struct Sprite {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // palette indices, row after row, 0 clear
};

struct Song {
  int tickFrames = 1;
  std::array<std::vector<std::array<uint8_t, 2>>, 3> channels;  // (note, ticks)
};

struct Cartridge {
  // Checks and parses an image; with checkSum false the CRC is not compared, which is how a
  // patched image (WriteRomAtJorvane) is parsed again.
  static std::optional<Cartridge> FromImage(const uint8_t* data, size_t size, bool checkSum);

  uint32_t id = 0;  // the identity the local link compares
  std::vector<uint8_t> image;
  std::array<std::array<uint8_t, 3>, 256> palette{};
  std::array<uint8_t, 256> swap2{};  // palette remap of player 2
  std::array<Sprite, kSpriteCount> sprites;
  std::array<std::array<uint8_t, 7>, 64> font{};  // ' ' .. '_'
  std::vector<std::array<uint8_t, 8>> waves;
  std::array<Song, kSongCount> songs;
  std::array<std::string, kTextCount> texts;
  std::array<int32_t, kRuleCount> rules{};
};

}  // namespace core
