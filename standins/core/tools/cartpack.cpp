// cartpack: builds the cartridge image from the readable sources in standins/core/cartridge/.
//
//   cartpack SOURCE_DIR OUTPUT_FILE REGION
//
// Sources: palette.txt, sprites.txt, font.txt, waves.txt, music.txt, texts.txt, rules.txt.
// Any mistake in a source (a row of the wrong width, an unknown colour, a bad note) stops the
// build with the file and line, so art errors never reach the image.
#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../src/cart_format.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A source file held in memory with a read position. Next moves at past the line it returns, so at
// doubles as that line's number counted from 1, which is what Fail prints.
struct Source {
  std::string path;
  std::vector<std::string> lines;
  size_t at = 0;
  [[noreturn]] void Fail(const std::string& why) const {
    throw std::runtime_error(path + ":" + std::to_string(at) + ": " + why);
  }
  // Next line that is not blank and not a comment ("# ..."); false at the end. A lone '#'
  // followed by pixels is a font row, not a comment.
  bool Next(std::string& out) {
    while (at < lines.size()) {
      std::string line = lines[at++];
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
      // Sprite and font rows are read through here as well, so comments and blank lines may stand
      // between rows, and an empty pixel row must be spelled out, for example as dots.
      if (line.empty() || line == "#" || line.rfind("# ", 0) == 0) continue;
      out = line;
      return true;
    }
    return false;
  }
};

Source Open(const std::string& dir, const char* name) {
  Source s{dir + "/" + name, {}, 0};
  std::ifstream in(s.path);
  if (!in) throw std::runtime_error("cannot read " + s.path);
  for (std::string line; std::getline(in, line);) s.lines.push_back(line);
  return s;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Fail does not return, so a caller gets a value within lo to hi or an exception. The narrowing
// casts at the call sites rely on that range.
long Number(const Source& src, const std::string& word, long lo, long hi) {
  char* end = nullptr;
  long v = std::strtol(word.c_str(), &end, 10);
  // An empty word needs its own test, because strtol gives 0 for it and leaves end on the
  // terminator. Trailing characters as in "12x" stop end early, and an overflowing number is
  // clamped to the limits of long, outside the ranges used here.
  if (word.empty() || *end != '\0' || v < lo || v > hi)
    src.Fail("expected a number from " + std::to_string(lo) + " to " + std::to_string(hi) +
             ", got '" + word + "'");
  return v;
}

// Low byte first: 300 is stored as 2C 01.
void Put16(Bytes& b, unsigned v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
// The field has a fixed width, padded with zeros. A name of exactly kNameSize characters has no
// terminating zero, so the width is what bounds it.
void PutName(Bytes& b, const Source& src, const std::string& name) {
  if (name.empty() || name.size() > cart::kNameSize) src.Fail("bad name '" + name + "'");
  for (size_t i = 0; i < cart::kNameSize; ++i) b.push_back(i < name.size() ? name[i] : 0);
}

// Palette: "X RRGGBB" maps the character X to the next colour index; '.' is index 0, clear.
// "swap2 a b c d" lists pairs of characters that player 2's sprites show swapped.
struct Palette {
  // The entry for '.' and the black triple in rgb belong together: colour i has its bytes at rgb[3
  // * i], which holds only if both start with index 0 taken.
  std::map<char, uint8_t> index{{'.', 0}};
  Bytes rgb{0, 0, 0};
  Bytes swaps;
};

Palette ReadPalette(const std::string& dir) {
  Source src = Open(dir, "palette.txt");
  Palette pal;
  std::vector<std::string> swapWords;
  for (std::string line; src.Next(line);) {
    auto w = Words(line);
    if (w[0] == "swap2") {
      // The characters are only kept here and looked up after the whole file is read, so swap2 may
      // stand above the colours it names.
      swapWords.assign(w.begin() + 1, w.end());
      if (swapWords.size() % 2) src.Fail("swap2 needs pairs");
      continue;
    }
    if (w.size() < 2 || w[0].size() != 1 || w[1].size() != 6) src.Fail("expected 'X RRGGBB'");
    if (pal.index.count(w[0][0])) src.Fail("colour defined twice");
    // The clear entry counts too, so the highest index is 254 and the total of 255 still fits the
    // section's count byte.
    if (pal.index.size() >= 255) src.Fail("too many colours");
    // Since C++17 the right side of an assignment is evaluated first, so size() does not yet
    // include the new entry: the first colour defined gets 1.
    pal.index[w[0][0]] = uint8_t(pal.index.size());
    unsigned long v = std::stoul(w[1], nullptr, 16);
    // "FF8000" becomes the bytes 255, 128, 0.
    pal.rgb.insert(pal.rgb.end(), {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
  }
  for (size_t i = 0; i < swapWords.size(); i += 2) {
    for (size_t j = i; j < i + 2; ++j)
      if (swapWords[j].size() != 1 || !pal.index.count(swapWords[j][0]))
        src.Fail("unknown swap colour " + swapWords[j]);
    pal.swaps.push_back(pal.index[swapWords[i][0]]);
    pal.swaps.push_back(pal.index[swapWords[i + 1][0]]);
  }
  return pal;
}

Bytes PaletteSection(const Palette& pal) {
  Bytes b{uint8_t(pal.rgb.size() / 3)};
  b.insert(b.end(), pal.rgb.begin(), pal.rgb.end());
  return b;
}

Bytes SwapSection(const Palette& pal) {
  Bytes b{uint8_t(pal.swaps.size() / 2)};
  b.insert(b.end(), pal.swaps.begin(), pal.swaps.end());
  return b;
}

// Sprites: "sprite NAME W H" and H rows of W palette characters.
Bytes SpriteSection(const std::string& dir, const Palette& pal) {
  Source src = Open(dir, "sprites.txt");
  // Sprites are collected apart because their count is written ahead of them and is known only at
  // the end.
  Bytes body;
  unsigned count = 0;
  for (std::string line; src.Next(line);) {
    auto w = Words(line);
    if (w.size() != 4 || w[0] != "sprite") src.Fail("expected 'sprite NAME W H'");
    long width = Number(src, w[2], 1, 255), height = Number(src, w[3], 1, 255);
    PutName(body, src, w[1]);
    body.push_back(uint8_t(width));
    body.push_back(uint8_t(height));
    for (long y = 0; y < height; ++y) {
      std::string row;
      if (!src.Next(row)) src.Fail("sprite " + w[1] + " ends early");
      if (long(row.size()) != width) src.Fail("row of " + w[1] + " is not " + w[2] + " wide");
      for (char c : row) {
        auto it = pal.index.find(c);
        if (it == pal.index.end()) src.Fail(std::string("unknown colour '") + c + "'");
        body.push_back(it->second);
      }
    }
    ++count;
  }
  Bytes b;
  Put16(b, count);
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// Font: "glyph C" (or "glyph space") and 7 rows of 5 characters, '#' lit.
Bytes FontSection(const std::string& dir) {
  constexpr int kFirst = 32, kCount = 64;  // ' ' to '_'
  Source src = Open(dir, "font.txt");
  // Starts out all zero, so a glyph the source leaves out is blank instead of an error.
  std::array<uint8_t, kCount * cart::kFontHeight> rows{};
  for (std::string line; src.Next(line);) {
    auto w = Words(line);
    if (w.size() != 2 || w[0] != "glyph") src.Fail("expected 'glyph C'");
    // Words splits at blanks, so the space character can never arrive as a word of its own and
    // needs a name.
    int c = w[1] == "space" ? ' ' : w[1].size() == 1 ? w[1][0] : -1;
    if (c < kFirst || c >= kFirst + kCount) src.Fail("glyph out of range");
    for (int y = 0; y < cart::kFontHeight; ++y) {
      std::string row;
      if (!src.Next(row) || row.size() != size_t(cart::kFontWidth)) src.Fail("glyph row");
      uint8_t bits = 0;
      // The leftmost pixel is bit 4: "#...#" gives 0x10 | 0x01 = 0x11. Characters other than '#'
      // count as unlit.
      for (int x = 0; x < cart::kFontWidth; ++x)
        if (row[x] == '#') bits |= uint8_t(0x10 >> x);
      rows[size_t(c - kFirst) * cart::kFontHeight + size_t(y)] = bits;
    }
  }
  Bytes b{uint8_t(kFirst), uint8_t(kCount)};
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

// Waves: one row of eight numbers per wave (see the file's header comment).
Bytes WaveSection(const std::string& dir) {
  Source src = Open(dir, "waves.txt");
  Bytes body;
  unsigned count = 0;
  for (std::string line; src.Next(line);) {
    auto w = Words(line);
    if (w.size() != size_t(cart::kWaveRowSize)) src.Fail("a wave row has eight numbers");
    for (auto& v : w) body.push_back(uint8_t(Number(src, v, 0, 255)));
    ++count;
  }
  // The count is stored in one byte, and an empty list is refused as well.
  if (count == 0 || count > 255) src.Fail("need 1 to 255 waves");
  Bytes b{uint8_t(count)};
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// Music: "song NAME TICKFRAMES", then lines "sq", "tri" or "noise" followed by notes, and "end".
// A note is NOTE[#]OCTAVE.TICKS (C#4.2), "r.TICKS" a rest; drums are k, s, h or r.
uint8_t NoteValue(const Source& src, const std::string& tok, bool drums) {
  // Zero is free to mean a rest, since drums start at 1 and the lowest pitch, C1, is 24.
  if (tok == "r") return 0;
  if (drums) {
    if (tok == "k") return 1;
    if (tok == "s") return 2;
    if (tok == "h") return 3;
    src.Fail("unknown drum " + tok);
  }
  static const std::map<char, int> base{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                        {'G', 7}, {'A', 9}, {'B', 11}};
  if (tok.size() < 2 || !base.count(tok[0])) src.Fail("bad note " + tok);
  int semi = base.at(tok[0]);
  size_t i = 1;
  // The length check above makes index 1 valid. A bare "C#" leaves an empty octave, which Number
  // rejects.
  if (tok[i] == '#') ++semi, ++i;
  long octave = Number(src, tok.substr(i), 1, 7);
  // This is MIDI numbering: C#4 gives 12 * (4 + 1) + 1 = 61. The octave limits keep results
  // between 24 and 108, within a byte.
  return uint8_t(12 * (octave + 1) + semi);
}

Bytes SongSection(const std::string& dir) {
  Source src = Open(dir, "music.txt");
  Bytes body;
  unsigned count = 0;
  for (std::string line; src.Next(line);) {
    auto w = Words(line);
    if (w.size() != 3 || w[0] != "song") src.Fail("expected 'song NAME TICKFRAMES'");
    PutName(body, src, w[1]);
    body.push_back(uint8_t(Number(src, w[2], 1, 60)));
    // Fresh for each song. Several lines for one channel append to each other, and a channel the
    // song never mentions is written with a count of 0.
    std::array<Bytes, cart::kSongChannels> channels;
    for (;;) {
      if (!src.Next(line)) src.Fail("song without end");
      auto n = Words(line);
      if (n[0] == "end") break;
      int ch = n[0] == "sq" ? 0 : n[0] == "tri" ? 1 : n[0] == "noise" ? 2 : -1;
      if (ch < 0) src.Fail("expected sq, tri, noise or end");
      for (size_t i = 1; i < n.size(); ++i) {
        size_t dot = n[i].find('.');
        if (dot == std::string::npos) src.Fail("note without length: " + n[i]);
        channels[size_t(ch)].push_back(NoteValue(src, n[i].substr(0, dot), ch == 2));
        channels[size_t(ch)].push_back(uint8_t(Number(src, n[i].substr(dot + 1), 1, 255)));
      }
    }
    for (auto& c : channels) {
      // Each note takes two bytes, value then ticks, so half the size is the number of notes. The
      // limit of 4000 also keeps that number within 16 bits.
      if (c.size() / 2 > 4000) src.Fail("channel too long");
      Put16(body, unsigned(c.size() / 2));
      body.insert(body.end(), c.begin(), c.end());
    }
    ++count;
  }
  Bytes b{uint8_t(count)};
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// Texts and rules: "NAME rest of line" and "NAME integer".
Bytes NamedSection(const std::string& dir, const char* file, bool numbers) {
  Source src = Open(dir, file);
  Bytes body;
  unsigned count = 0;
  for (std::string line; src.Next(line);) {
    size_t space = line.find(' ');
    if (space == std::string::npos) src.Fail("expected 'NAME value'");
    PutName(body, src, line.substr(0, space));
    // Next has stripped trailing spaces, so a space found in the line is followed by some other
    // character and the search cannot come up empty. Extra spaces before the value are skipped;
    // those inside a text stay.
    std::string value = line.substr(line.find_first_not_of(' ', space));
    if (numbers) {
      // Negative values are stored in two's complement: -2 becomes FE FF FF FF.
      Put32(body, uint32_t(int32_t(Number(src, value, -1000000, 1000000))));
    } else {
      // The limit also lets the length fit the single byte written before the text.
      if (value.size() > 60) src.Fail("text too long");
      body.push_back(uint8_t(value.size()));
      body.insert(body.end(), value.begin(), value.end());
    }
    ++count;
  }
  Bytes b{uint8_t(count)};
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

Bytes Pack(const std::string& dir, const std::string& region) {
  // Read first because the sprite rows are translated through its character map.
  Palette pal = ReadPalette(dir);
  std::vector<std::pair<const char*, Bytes>> sections = {
      {cart::kPalette, PaletteSection(pal)},
      {cart::kSwap, SwapSection(pal)},
      {cart::kSprites, SpriteSection(dir, pal)},
      {cart::kFont, FontSection(dir)},
      {cart::kWaves, WaveSection(dir)},
      {cart::kSongs, SongSection(dir)},
      {cart::kTexts, NamedSection(dir, "texts.txt", false)},
      {cart::kRules, NamedSection(dir, "rules.txt", true)},
  };
  Bytes payload;
  // Offsets count from the start of the payload, which opens with the section table, so the first
  // section begins right after the table. The loop writes 12 bytes per entry (tag, offset, size),
  // and kSectionEntrySize has to agree with that.
  uint32_t offset = uint32_t(sections.size() * cart::kSectionEntrySize);
  for (auto& [tag, data] : sections) {
    payload.insert(payload.end(), tag, tag + 4);
    Put32(payload, offset);
    Put32(payload, uint32_t(data.size()));
    offset += uint32_t(data.size());
  }
  // The data must follow in the same order as the table, since the offsets were summed in that
  // order.
  for (auto& s : sections) payload.insert(payload.end(), s.second.begin(), s.second.end());

  Bytes image(cart::kMagic, cart::kMagic + 4);
  Put16(image, cart::kFormatVersion);
  Put16(image, unsigned(sections.size()));
  Put32(image, uint32_t(payload.size()));
  // Covers the table and the section data, but not the header.
  uint32_t crc = uint32_t(crc32(0, payload.data(), uInt(payload.size())));
  Put32(image, crc);
  const std::string title = "TUSK WARDEN";
  for (size_t i = 0; i < cart::kTitleSize; ++i) image.push_back(i < title.size() ? title[i] : 0);
  // A region longer than its field is cut short, a shorter one is padded with zeros.
  for (size_t i = 0; i < cart::kRegionSize; ++i) image.push_back(i < region.size() ? region[i] : 0);
  // Must come after title and region, whose bytes it reads back from the image. Sixteen bytes
  // precede the title (4 + 2 + 2 + 4 + 4), so kOffTitle has to be 16. Mixing in the payload's
  // checksum ties this value to both parts.
  Put32(image, uint32_t(crc32(0, image.data() + cart::kOffTitle,
                              uInt(cart::kTitleSize + cart::kRegionSize)) ^
                        crc));
  image.insert(image.end(), payload.begin(), payload.end());
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: cartpack SOURCE_DIR OUTPUT_FILE REGION\n");
    return 2;
  }
  try {
    // The image is complete before a file is opened, so a mistake in a source leaves an existing
    // output as it was.
    Bytes image = Pack(argv[1], argv[3]);
    // Written beside the target and renamed at the end, so a write that fails midway does not
    // leave a partial image under the output name.
    std::string tmp = std::string(argv[2]) + ".tmp";
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    // Closing flushes the buffer, so a late write error such as a full disk shows in the stream
    // state only after this, and the test has to follow it.
    out.close();
    if (!out || std::rename(tmp.c_str(), argv[2]) != 0) throw std::runtime_error("cannot write");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cartpack: %s\n", e.what());
    return 1;
  }
  return 0;
}
