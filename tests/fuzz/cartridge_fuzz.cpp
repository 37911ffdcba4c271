// A cartridge image, as supplied in place of the packed one or patched through the core's
// memory calls (which parse it again without its checksum, as here). An image that parses must
// play: the game looks its assets up without checks of its own.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "audio.h"
#include "cartridge.h"
#include "game.h"
#include "render.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace core;
  auto cart = Cartridge::FromImage(data, size, false);
  if (!cart) return 0;
  static std::vector<uint8_t> picture(kFrameBytes);
  static std::vector<int16_t> samples(Audio::kFrameSamples);
  static Audio audio;  // synthesis only: no device is opened
  auto m = std::make_unique<Machine>();
  PowerOn(*m, *cart);
  // The title, both players joining, then a little play with every button in turn.
  for (int frame = 0; frame < 24; ++frame) {
    std::memset(m->ram.pads, 0, sizeof m->ram.pads);
    if (frame < 4) m->ram.pads[0][kStart] = m->ram.pads[1][kStart] = frame % 2;
    if (frame >= 4) m->ram.pads[0][frame % kPadKeys] = m->ram.pads[1][(frame + 5) % kPadKeys] = 1;
    StepFrame(*m, *cart);
    RenderFrame(*m, *cart, frame, picture.data());
    audio.Synthesize(m->ram.game.sound, *cart, samples.data());
  }
  return 0;
}
