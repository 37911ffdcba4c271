/*
 * Turns a packed image into a Cartridge, or into nothing if a check fails. FromImage checks the
 * header first, then looks up each required section in the table and hands its bytes to the
 * matching parser through a Reader of its own. The parsers fill one shared Cartridge that is
 * returned only when all have succeeded, so a half-filled one never reaches the caller. Everything
 * is copied out of the input, which need not outlive the call.
 */
#include "cartridge.h"

#include <zlib.h>

#include <cstring>
#include <string_view>

#include "cart_format.h"

namespace core {
namespace {

// The position of a name in this table is its SpriteId, so both lists must keep the same order and
// length; a missing name would leave a null pointer for IndexOf to compare with. The tables below
// follow the same rule.
constexpr const char* kSpriteNames[kSpriteCount] = {
    "hero_d0", "hero_d1", "hero_u0", "hero_u1", "hero_s0",   "hero_s1",  "crab0", "crab1",
    "gull0",   "gull1",   "brute0",  "brute1",  "wisp0",     "wisp1",    "bolt",  "orb",
    "fish",    "horn",    "heart",   "boom0",   "boom1",     "boom2",    "snow0", "snow1",
    "snow2",   "wall",    "gate",    "keep",    "icon_life", "icon_horn"};
constexpr const char* kSongNames[kSongCount] = {"title", "battle", "over"};
constexpr const char* kTextNames[kTextCount] = {"PRESS",  "CLASSIC", "HELP", "PLAYERS",
                                                "WAVE",   "CLEAR",   "OVER", "JOIN",
                                                "RECORD", "HIGH",    "BOSS", "READY"};
constexpr const char* kRuleNames[kRuleCount] = {
    "lives", "bombs", "max_bombs", "max_lives", "fire_rate", "dash_frames", "dash_wait"};

// A bounds-checked reader over one section; any read past the end marks it failed.
struct Reader {
  const uint8_t* p;
  size_t left;
  bool ok = true;
  const uint8_t* Take(size_t n) {
    // Failure sticks: after one short read every later one fails too, even if it would fit. The
    // number readers then return 0, so a parser may check ok once at the end.
    if (!ok || n > left) {
      ok = false;
      return nullptr;
    }
    const uint8_t* at = p;
    p += n;
    left -= n;
    return at;
  }
  unsigned U8() {
    auto* b = Take(1);
    return b ? *b : 0;
  }
  unsigned U16() {
    auto* b = Take(2);
    return b ? cart::Read16(b) : 0;
  }
  uint32_t U32() {
    auto* b = Take(4);
    return b ? cart::Read32(b) : 0;
  }
  std::string Name() {
    auto* b = Take(cart::kNameSize);
    if (!b) return {};
    // A name that fills all 12 bytes has no terminator, hence strnlen.
    return std::string(reinterpret_cast<const char*>(b),
                       strnlen(reinterpret_cast<const char*>(b), cart::kNameSize));
  }
};

template <size_t N>
int IndexOf(const char* const (&names)[N], const std::string& name) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return int(i);
  return -1;
}

bool ParsePalette(Reader r, Cartridge& c) {
  unsigned n = r.U8();
  // The count is one byte, so i stays below the 256 palette entries. Colours the image does not
  // list remain black.
  for (unsigned i = 0; i < n && r.ok; ++i)
    if (auto* rgb = r.Take(3)) c.palette[i] = {rgb[0], rgb[1], rgb[2]};
  return r.ok && n > 1;
}

bool ParseSwap(Reader r, Cartridge& c) {
  // Starts from the identity, so colours without a pair stay as they are. Pairs work both ways:
  // (3, 9) turns 3 into 9 and 9 into 3.
  for (unsigned i = 0; i < 256; ++i) c.swap2[i] = uint8_t(i);
  unsigned n = r.U8();
  for (unsigned i = 0; i < n && r.ok; ++i) {
    unsigned a = r.U8(), b = r.U8();
    c.swap2[a] = uint8_t(b);
    c.swap2[b] = uint8_t(a);
  }
  return r.ok;
}

bool ParseSprites(Reader r, Cartridge& c) {
  unsigned n = r.U16();
  for (unsigned i = 0; i < n && r.ok; ++i) {
    std::string name = r.Name();
    unsigned w = r.U8(), h = r.U8();
    // The pixels are taken even for an unknown name, which keeps the reader in step with the next
    // sprite.
    const uint8_t* px = r.Take(size_t(w) * h);
    int id = IndexOf(kSpriteNames, name);
    if (px && id >= 0) c.sprites[size_t(id)] = Sprite{int(w), int(h), {px, px + size_t(w) * h}};
  }
  // Also catches sprites the section did not contain, because their size is still 0.
  for (auto& s : c.sprites)
    if (s.w == 0 || s.h == 0 || s.w > 64 || s.h > 64) return false;
  return r.ok;
}

bool ParseFont(Reader r, Cartridge& c) {
  unsigned first = r.U8(), n = r.U8();
  // The font array has exactly 64 glyphs starting at the space, so no other range is accepted.
  if (first != 32 || n != 64) return false;
  for (auto& g : c.font)
    if (auto* rows = r.Take(7)) std::memcpy(g.data(), rows, 7);
  return r.ok;
}

bool ParseWaves(Reader r, Cartridge& c) {
  unsigned n = r.U8();
  // Rows are appended, so the parser relies on running once on an empty Cartridge.
  for (unsigned i = 0; i < n && r.ok; ++i)
    if (auto* row = r.Take(8)) std::memcpy(c.waves.emplace_back().data(), row, 8);
  return r.ok && !c.waves.empty();
}

bool ParseSongs(Reader r, Cartridge& c) {
  unsigned n = r.U8();
  std::array<bool, kSongCount> found{};
  for (unsigned i = 0; i < n && r.ok; ++i) {
    std::string name = r.Name();
    Song song;
    song.tickFrames = int(r.U8());
    for (auto& ch : song.channels) {
      unsigned events = r.U16();
      for (unsigned e = 0; e < events && r.ok; ++e) {
        unsigned note = r.U8(), ticks = r.U8();
        // A zero-length event refuses the whole image, even in a song whose name is unknown. A
        // song with tickFrames 0 is merely not counted as found.
        if (ticks == 0) return false;
        ch.push_back({uint8_t(note), uint8_t(ticks)});
      }
    }
    int id = IndexOf(kSongNames, name);
    if (id >= 0 && song.tickFrames > 0) {
      c.songs[size_t(id)] = std::move(song);
      found[size_t(id)] = true;
    }
  }
  for (bool f : found)
    if (!f) return false;
  return r.ok;
}

bool ParseTexts(Reader r, Cartridge& c) {
  unsigned n = r.U8();
  std::array<bool, kTextCount> found{};
  for (unsigned i = 0; i < n && r.ok; ++i) {
    std::string name = r.Name();
    unsigned len = r.U8();
    const uint8_t* text = r.Take(len);
    int id = IndexOf(kTextNames, name);
    // An empty text still counts as found: Take(0) returns a pointer, not null, while the reader
    // is ok.
    if (text && id >= 0) {
      c.texts[size_t(id)].assign(reinterpret_cast<const char*>(text), len);
      found[size_t(id)] = true;
    }
  }
  for (bool f : found)
    if (!f) return false;
  return r.ok;
}

bool ParseRules(Reader r, Cartridge& c) {
  unsigned n = r.U8();
  std::array<bool, kRuleCount> found{};
  for (unsigned i = 0; i < n && r.ok; ++i) {
    std::string name = r.Name();
    int32_t value = int32_t(r.U32());
    int id = IndexOf(kRuleNames, name);
    // A value outside 0 to 99 is treated as if the rule were absent, so the image is refused
    // unless another entry of that name is valid.
    if (id >= 0 && value >= 0 && value <= 99) {
      c.rules[size_t(id)] = value;
      found[size_t(id)] = true;
    }
  }
  for (bool f : found)
    if (!f) return false;
  return r.ok;
}

}  // namespace

std::optional<Cartridge> Cartridge::FromImage(const uint8_t* data, size_t size, bool checkSum) {
  if (!data || size < cart::kHeaderSize || size > (16u << 20)) return std::nullopt;
  if (std::memcmp(data + cart::kOffMagic, cart::kMagic, 4) != 0) return std::nullopt;
  if (cart::Read16(data + cart::kOffVersion) != cart::kFormatVersion) return std::nullopt;
  const uint32_t payloadSize = cart::Read32(data + cart::kOffPayloadSize);
  const unsigned sections = cart::Read16(data + cart::kOffSections);
  // The size was checked to be at least the header's, so the subtraction cannot wrap. Trailing
  // bytes are refused as well as missing ones.
  if (payloadSize != size - cart::kHeaderSize) return std::nullopt;
  if (size_t(sections) * cart::kSectionEntrySize > payloadSize) return std::nullopt;
  const uint8_t* payload = data + cart::kHeaderSize;
  const uint32_t crc = cart::Read32(data + cart::kOffPayloadCrc);
  if (checkSum && uint32_t(crc32(0, payload, uInt(payloadSize))) != crc) return std::nullopt;

  Cartridge c;
  c.id = cart::Read32(data + cart::kOffIdentity);
  // The payload CRC does not cover title and region. The identity does: it is the CRC of those 20
  // bytes, XORed with the payload CRC.
  if (checkSum && c.id != (uint32_t(crc32(0, data + cart::kOffTitle,
                                          uInt(cart::kTitleSize + cart::kRegionSize))) ^
                           crc))
    return std::nullopt;

  using Parser = bool (*)(Reader, Cartridge&);
  const std::pair<const char*, Parser> parsers[] = {
      {cart::kPalette, ParsePalette}, {cart::kSwap, ParseSwap},   {cart::kSprites, ParseSprites},
      {cart::kFont, ParseFont},       {cart::kWaves, ParseWaves}, {cart::kSongs, ParseSongs},
      {cart::kTexts, ParseTexts},     {cart::kRules, ParseRules}};
  // Every tag in the list must be present. The first entry with a tag wins; later duplicates and
  // unknown tags are ignored.
  for (auto& [tag, parse] : parsers) {
    bool done = false;
    for (unsigned i = 0; i < sections && !done; ++i) {
      const uint8_t* entry = payload + size_t(i) * cart::kSectionEntrySize;
      if (std::memcmp(entry, tag, 4) != 0) continue;
      const uint32_t offset = cart::Read32(entry + 4), length = cart::Read32(entry + 8);
      // Compared by subtraction because offset + length could wrap in 32 bits: 0xFFFFFFF0 + 0x20
      // would come out as 0x10 and pass.
      if (offset > payloadSize || length > payloadSize - offset) return std::nullopt;
      if (!parse(Reader{payload + offset, length}, c)) return std::nullopt;
      done = true;
    }
    if (!done) return std::nullopt;
  }
  // Keeps the raw bytes as well, since RomAt reads them and WriteRom patches and parses them
  // again.
  c.image.assign(data, data + size);
  return c;
}

}  // namespace core
