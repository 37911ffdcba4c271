// Layout of the cartridge image "ROMs/R_<lang>", shared by the packing tool and the core.
//
// All integers are little-endian. The image is a 40-byte header followed by the payload; the
// payload opens with a table of sections (tag, offset from the payload start, size) and the
// header carries a CRC-32 of the whole payload, so a damaged image is refused before parsing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cart {

inline constexpr char kMagic[4] = {'T', 'W', 'R', 'M'};
inline constexpr uint16_t kFormatVersion = 1;
inline constexpr size_t kHeaderSize = 40;
inline constexpr size_t kSectionEntrySize = 12;
inline constexpr size_t kTitleSize = 16;
inline constexpr size_t kRegionSize = 4;
inline constexpr size_t kNameSize = 12;

// Header fields, by byte offset.
inline constexpr size_t kOffMagic = 0;
inline constexpr size_t kOffVersion = 4;
inline constexpr size_t kOffSections = 6;
inline constexpr size_t kOffPayloadSize = 8;
inline constexpr size_t kOffPayloadCrc = 12;
inline constexpr size_t kOffTitle = 16;
inline constexpr size_t kOffRegion = 32;
inline constexpr size_t kOffIdentity = 36;  // CRC-32 of title, region and payload CRC

// Section tags.
inline constexpr char kPalette[4] = {'P', 'A', 'L', 'T'};  // u8 n, n x RGB; index 0 clear
inline constexpr char kSwap[4] = {'S', 'W', 'A', 'P'};     // u8 n, n x (from, to): player 2
inline constexpr char kSprites[4] = {'S', 'P', 'R', 'T'};  // u16 n, n x (name, w, h, w*h px)
inline constexpr char kFont[4] = {'F', 'O', 'N', 'T'};     // u8 first, u8 n, n x 7 rows
inline constexpr char kWaves[4] = {'W', 'A', 'V', 'E'};    // u8 n, n x WaveRow
inline constexpr char kSongs[4] = {'S', 'O', 'N', 'G'};    // u8 n, n x Song
inline constexpr char kTexts[4] = {'T', 'E', 'X', 'T'};    // u8 n, n x (name, u8 len, bytes)
inline constexpr char kRules[4] = {'R', 'U', 'L', 'E'};    // u8 n, n x (name, i32)

inline constexpr int kFontWidth = 5;
inline constexpr int kFontHeight = 7;
inline constexpr int kWaveRowSize = 8;   // crab, gull, brute, wisp, boss, speed, gap, reserved
inline constexpr int kSongChannels = 3;  // square lead, triangle bass, noise drums

inline uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t Read32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace cart
