// Small GIF files written byte by byte, for decoding tests: screens, palettes, graphic control
// blocks, plain-text blocks and images with their LZW data, including streams that fill the code
// table and go on without a clear code.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tw::test {

class GifBytes {
 public:
  // `palette` holds 0xRRGGBB colours; an empty one writes no global table.
  GifBytes(int width, int height, const std::vector<uint32_t>& palette, int background = 0) {
    Put("GIF89a");
    Word(width);
    Word(height);
    bytes_.push_back(palette.empty() ? 0 : uint8_t(0x80 | 0x70 | TableBits(palette)));
    bytes_.push_back(uint8_t(background));
    bytes_.push_back(0);
    global_ = palette;
    Table(palette);
  }

  // A graphic control block: delay in hundredths of a second, disposal 0-3, transparent index.
  GifBytes& Control(int delay, int disposal = 0, int transparent = -1) {
    bytes_.insert(bytes_.end(), {0x21, 0xF9, 4});
    bytes_.push_back(uint8_t(disposal << 2 | (transparent >= 0 ? 1 : 0)));
    Word(delay);
    bytes_.push_back(uint8_t(transparent >= 0 ? transparent : 0));
    bytes_.push_back(0);
    return *this;
  }

  struct Image {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> indices;   // width x height, rows top first
    std::vector<uint32_t> palette;  // a local table when not empty
    int codeBits = 0;               // LZW minimum code size; 0: from the palette (at least 2)
    bool clearWhenFull = true;      // false: a full code table goes on without a clear code
  };
  GifBytes& Add(const Image& image) {
    bytes_.push_back(0x2C);
    Word(image.left);
    Word(image.top);
    Word(image.width);
    Word(image.height);
    bytes_.push_back(image.palette.empty() ? 0 : uint8_t(0x80 | TableBits(image.palette)));
    Table(image.palette);
    int bits = image.codeBits;
    if (bits == 0) {
      const auto& colours = image.palette.empty() ? global_ : image.palette;
      bits = std::max(2, TableBits(colours) + 1);
    }
    bytes_.push_back(uint8_t(bits));
    SubBlocks(Lzw(image.indices, bits, image.clearWhenFull));
    return *this;
  }

  // A plain-text block over the given cell grid, with its text.
  GifBytes& PlainText(int left, int top, int width, int height, const char* text) {
    bytes_.insert(bytes_.end(), {0x21, 0x01, 12});
    Word(left);
    Word(top);
    Word(width);
    Word(height);
    bytes_.insert(bytes_.end(), {8, 8, 1, 0});
    std::vector<uint8_t> data;
    for (const char* c = text; *c; ++c) data.push_back(uint8_t(*c));
    SubBlocks(data);
    return *this;
  }

  // The file, with its trailer.
  [[nodiscard]] std::vector<uint8_t> Bytes() const {
    auto out = bytes_;
    out.push_back(0x3B);
    return out;
  }

  // The LZW stream of `pixels` with `bits` as minimum code size. `tableFilled` tells whether
  // the stream used every code up to 4095.
  static std::vector<uint8_t> Lzw(const std::vector<uint8_t>& pixels, int bits, bool clearWhenFull,
                                  bool* tableFilled = nullptr) {
    std::vector<uint8_t> out;
    uint32_t acc = 0;
    int held = 0;
    const int clear = 1 << bits, end = clear + 1;
    int next = end + 1, size = bits + 1;
    auto emit = [&](int code) {
      acc |= uint32_t(code) << held;
      held += size;
      for (; held >= 8; held -= 8, acc >>= 8) out.push_back(uint8_t(acc));
    };
    std::unordered_map<int, int> table;
    emit(clear);
    if (!pixels.empty()) {
      int w = pixels[0];
      for (size_t i = 1; i < pixels.size(); ++i) {
        const int k = pixels[i], key = w << 8 | k;
        if (auto found = table.find(key); found != table.end()) {
          w = found->second;
          continue;
        }
        emit(w);
        if (next < 4096) {
          table[key] = next++;
          if (next > (1 << size) && size < 12) ++size;
          if (next == 4096 && tableFilled) *tableFilled = true;
        }
        // The table is full: start it over, or go on with the codes it has.
        if (next == 4096 && clearWhenFull) {
          emit(clear);
          table.clear();
          next = end + 1;
          size = bits + 1;
        }
        w = k;
      }
      emit(w);
    }
    emit(end);
    if (held > 0) out.push_back(uint8_t(acc));
    return out;
  }

 private:
  void Put(const char* text) {
    for (; *text; ++text) bytes_.push_back(uint8_t(*text));
  }
  void Word(int v) {
    bytes_.push_back(uint8_t(v));
    bytes_.push_back(uint8_t(v >> 8));
  }
  // The size field of a colour table: 2^(field + 1) entries.
  static int TableBits(const std::vector<uint32_t>& palette) {
    int field = 0;
    while ((2u << field) < palette.size()) ++field;
    return field;
  }
  void Table(const std::vector<uint32_t>& palette) {
    if (palette.empty()) return;
    const size_t entries = size_t{2} << TableBits(palette);
    for (size_t i = 0; i < entries; ++i) {
      const uint32_t c = i < palette.size() ? palette[i] : 0;
      bytes_.insert(bytes_.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    }
  }
  void SubBlocks(const std::vector<uint8_t>& data) {
    for (size_t at = 0; at < data.size(); at += 255) {
      const size_t n = std::min<size_t>(255, data.size() - at);
      bytes_.push_back(uint8_t(n));
      bytes_.insert(bytes_.end(), data.begin() + long(at), data.begin() + long(at + n));
    }
    bytes_.push_back(0);
  }

  std::vector<uint8_t> bytes_;
  std::vector<uint32_t> global_;
};

}  // namespace tw::test
