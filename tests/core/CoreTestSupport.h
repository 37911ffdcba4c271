// Test support for the console core: the cartridge bytes, a scripted player, state digests.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "jorvane.h"

namespace coretest {

using Bytes = std::vector<uint8_t>;
constexpr uint32_t kFrameAddress = 0xFFB100;  // the frame counter, 32 bits, little-endian

inline std::string CartridgePath() {
  const char* assets = std::getenv("TW_ASSETS");
  return std::string(assets ? assets : TW_DEFAULT_ASSETS) + "/ROMs/R_EN";
}

inline Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), {});
}

inline void WriteAll(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline Bytes State() {
  Bytes s(JORVANE_STATE_SIZE);
  GetStateJorvane(s.data());
  return s;
}

inline uint32_t Frame() {
  uint32_t f = 0;
  for (uint32_t i = 0; i < 4; ++i) f |= uint32_t(GetByteAtJorvane(kFrameAddress + i)) << (8 * i);
  return f;
}

inline uint64_t Digest(const Bytes& b) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t c : b) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Pads of a player who starts games, runs about, fires and uses every button, as a pure
// function of the frame so that every run sees the same inputs.
inline void BotPads(uint32_t frame, int player, uint8_t* pad) {
  enum { A, B, C, X, Y, Z, START, MODE, UP, DOWN, LEFT, RIGHT };
  for (int i = 0; i < 13; ++i) pad[i] = 0;
  const uint32_t f = frame + uint32_t(player) * 37;
  if (f % 300 < 4) pad[START] = 1;
  pad[A] = (f / 50) % 4 != 0;
  pad[B] = f % 97 < 2;
  pad[C] = f % 1201 < 2;
  static const int kDirs[8][2] = {{UP, -1},   {UP, RIGHT},  {RIGHT, -1}, {DOWN, RIGHT},
                                  {DOWN, -1}, {DOWN, LEFT}, {LEFT, -1},  {UP, LEFT}};
  const auto& d = kDirs[(f / 23 + f / 71) % 8];
  pad[d[0]] = 1;
  if (d[1] >= 0) pad[d[1]] = 1;
}

inline void StepWithBots(uint32_t frames) {
  for (uint32_t i = 0; i < frames; ++i) {
    const uint32_t f = Frame();
    uint8_t p1[13], p2[13];
    BotPads(f, 0, p1);
    BotPads(f, 1, p2);
    UpdateInputJorvane(p1, p2);
    UpdateSinglePlayJorvane();
  }
}

// A session on the real cartridge, ended with the test.
struct Session {
  Session() {
    rom = ReadAll(CartridgePath());
    InitJorvane();
    started = StartGameJorvane(rom.data(), int32_t(rom.size())) != 0;
  }
  ~Session() { ShutDownJorvane(); }
  Bytes rom;
  bool started = false;
};

}  // namespace coretest
