// The local link's traffic as a guest receives it from a host: the greeting, the cartridge,
// pads, notices and the host's whole state. Between reads the guest runs its frames as the
// core does, taking a state the link hands over and then asking for the pads of each frame.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "link.h"

namespace {

using namespace std::chrono_literals;

core::Link* current = nullptr;
uint32_t frame = 0;

bool Capture(core::Machine&) { return false; }

// As the core takes a state: one of this console's layout, from whose frame play goes on.
bool Apply(const core::Machine& state) {
  if (state.magic != core::kStateMagic || state.layout != core::kStateLayout) return false;
  frame = state.ram.frame;
  current->ResetPads(frame);
  return true;
}

}  // namespace

// The first byte sets how many bytes each read brings (0: all at once); the rest is the stream.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  core::Link guest;
  current = &guest;
  guest.SetHooks({Capture, Apply});
  guest.SetLocalCart(1);
  const size_t step = data[0] == 0 ? size : data[0];
  for (size_t at = 1; at < size; at += step) {
    if (!guest.Receive(data + at, std::min(step, size - at))) break;
    uint8_t p1[core::kPadKeys], p2[core::kPadKeys];
    uint64_t generation = 0;
    if (guest.PadsFor(frame, 0ms, p1, p2, generation)) ++frame;
  }
  current = nullptr;
  return 0;
}
