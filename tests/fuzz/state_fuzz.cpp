// The core's saved games: the bytes as a state file and as a battery file, and as the state
// block that SetStateJorvane and the link take, whose header only is checked. Whatever the
// block holds, the game must play it and draw it and the sound chip must sound it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "audio.h"
#include "cartridge.h"
#include "files.h"
#include "game.h"
#include "render.h"

namespace {

using namespace core;

void Check(bool condition) {
  if (!condition) std::abort();
}

const Cartridge& Cart() {
  static const Cartridge* cart = [] {
    std::ifstream in(TW_FUZZ_CARTRIDGE, std::ios::binary);
    const std::vector<uint8_t> image{std::istreambuf_iterator<char>(in), {}};
    auto parsed = Cartridge::FromImage(image.data(), image.size(), true);
    Check(parsed.has_value());
    return new Cartridge(std::move(*parsed));
  }();
  return *cart;
}

// As the core takes a state: drawn at once, then two frames of play, each drawn and sounded.
void Play(Machine& m, const Cartridge& cart) {
  static std::vector<uint8_t> picture(kFrameBytes);
  static std::vector<int16_t> samples(Audio::kFrameSamples);
  static Audio audio;  // synthesis only: no device is opened
  RenderFrame(m, cart, FromBcd(m.ram.highScore), picture.data());
  for (int frame = 0; frame < 2; ++frame) {
    StepFrame(m, cart);
    RenderFrame(m, cart, FromBcd(m.ram.highScore), picture.data());
    audio.Synthesize(m.ram.game.sound, cart, samples.data());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Cartridge& cart = Cart();
  const Bytes file(data, data + size);
  if (auto record = DecodeBramFile(file, cart.id)) Check(*record <= 99);
  auto m = std::make_unique<Machine>();
  if (DecodeStateFile(file, cart.id, *m)) {
    Check(IsStateFor(*m, cart.id));
    Play(*m, cart);
  }

  // The game's variables, then the system area (frame, seed, pads, high score, pad type); the
  // rest of the block is never read.
  std::memset(m.get(), 0, sizeof(Machine));
  m->magic = kStateMagic;
  m->layout = kStateLayout;
  m->cartId = cart.id;
  const size_t game = std::min(size, sizeof(GameVars));
  std::memcpy(&m->ram.game, data, game);
  const size_t system = std::min(size - game, kWorkRamSize - kSystemOffset);
  std::memcpy(reinterpret_cast<uint8_t*>(&m->ram) + kSystemOffset, data + game, system);
  Play(*m, cart);
  return 0;
}
