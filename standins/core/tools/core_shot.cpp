// core_shot: runs the core for a number of frames with scripted pads and writes the last frame
// as a PNG, the right way up. Test support for looking at the game without a display.
//
//   core_shot ROM OUT.png FRAMES [SCRIPT]
//
// SCRIPT is a list of "FROM-TO:P1/P2" segments; P1 and P2 are the buttons held on those
// frames, from A B C S (START) U D L R, e.g. "40-41:S/ 60-61:/S 100-900:AU/AL".
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "jorvane.h"

namespace {

struct Segment {
  long from, to;
  std::string pads[2];
};

std::vector<Segment> ParseScript(const std::string& script) {
  std::vector<Segment> out;
  std::istringstream in(script);
  for (std::string word; in >> word;) {
    Segment s{};
    const size_t dash = word.find('-'), colon = word.find(':'), slash = word.find('/');
    if (dash == std::string::npos || colon == std::string::npos || slash == std::string::npos)
      continue;
    s.from = std::stol(word.substr(0, dash));
    s.to = std::stol(word.substr(dash + 1, colon - dash - 1));
    s.pads[0] = word.substr(colon + 1, slash - colon - 1);
    s.pads[1] = word.substr(slash + 1);
    out.push_back(s);
  }
  return out;
}

void PadFor(const std::string& keys, uint8_t* pad) {
  static const std::string kOrder = "ABC...S.UDLR";  // jorvane.h button order
  for (char k : keys) {
    const size_t i = kOrder.find(k);
    if (i != std::string::npos && kOrder[i] != '.') pad[i] = 1;
  }
}

void Chunk(std::ofstream& out, const char* type, const std::vector<uint8_t>& data) {
  auto be32 = [&](uint32_t v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.write(b, 4);
  };
  be32(uint32_t(data.size()));
  out.write(type, 4);
  out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
  if (!data.empty()) crc = crc32(crc, data.data(), uInt(data.size()));  // a null buffer resets it
  be32(uint32_t(crc));
}

bool WritePng(const char* path, const std::vector<uint8_t>& bottomFirst) {
  const int w = 320, h = 240;
  std::vector<uint8_t> raw;
  for (int y = 0; y < h; ++y) {  // the frame is stored bottom row first
    raw.push_back(0);
    const uint8_t* row = bottomFirst.data() + size_t(h - 1 - y) * w * 3;
    raw.insert(raw.end(), row, row + w * 3);
  }
  uLongf size = compressBound(uLong(raw.size()));
  std::vector<uint8_t> packed(size);
  if (compress(packed.data(), &size, raw.data(), uLong(raw.size())) != Z_OK) return false;
  packed.resize(size);
  std::ofstream out(path, std::ios::binary);
  out.write("\x89PNG\r\n\x1a\n", 8);
  std::vector<uint8_t> ihdr = {0, 0, 1, 64, 0, 0, 0, 240, 8, 2, 0, 0, 0};
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: core_shot ROM OUT.png FRAMES [SCRIPT]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<uint8_t> rom((std::istreambuf_iterator<char>(in)), {});
  const long frames = std::stol(argv[3]);
  const auto script = ParseScript(argc > 4 ? argv[4] : "");
  setenv("JORVANE_UNPACED", "1", 1);
  InitJorvane();
  if (!StartGameJorvane(rom.data(), int32_t(rom.size()))) {
    std::fprintf(stderr, "core_shot: the cartridge was refused\n");
    return 1;
  }
  for (long f = 0; f < frames; ++f) {
    uint8_t pads[2][13] = {};
    for (auto& s : script)
      if (f >= s.from && f <= s.to) PadFor(s.pads[0], pads[0]), PadFor(s.pads[1], pads[1]);
    UpdateInputJorvane(pads[0], pads[1]);
    UpdateSinglePlayJorvane();
  }
  std::vector<uint8_t> frame(320 * 240 * 3);
  GetFrameBufferJorvane(frame.data(), 320, 240);
  ShutDownJorvane();
  return WritePng(argv[2], frame) ? 0 : 1;
}
