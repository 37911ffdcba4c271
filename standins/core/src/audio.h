// The console's sound chip: three music voices (square lead, triangle bass, noise drums) and
// the effect voices, played from the sound registers of the state, and sent out through SDL.
//
// The registers are part of the state; the oscillator phases here are output only, so sound
// never changes the course of play. Without a sound device the core runs on in silence.
// Used by the emulation thread only, apart from Close, which the core calls after it ended.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "cartridge.h"
#include "machine.h"

namespace core {

class Audio {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kFrameSamples = kRate / 60;

  // Synthesises one frame of sound and queues it; opens the device on first use.
  void PlayFrame(const SoundRegs& regs, const Cartridge& cart);
  // Fills `out` with one frame of samples without sending them anywhere.
  void Synthesize(const SoundRegs& regs, const Cartridge& cart, int16_t* out);
  void Close();

 private:
  bool Open();

  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false, tried_ = false;
  uint32_t phase_[3] = {}, sfxPhase_[kSfxSlots] = {}, lfsr_ = 1;
  int16_t held_ = 0;
  std::vector<int16_t> buffer_ = std::vector<int16_t>(kFrameSamples);
};

}  // namespace core
