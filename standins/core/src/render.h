// Draws the machine state as the console's picture: 320 x 240 RGB, bottom row first.
//
// The picture is a function of the state, the cartridge and the battery-backed record alone;
// the record is drawn over the title screen but never read by the game. Called under the
// core's lock, from the emulation thread (live frames) or the main thread (rewind playback).
#pragma once

#include <cstdint>

#include "cartridge.h"
#include "machine.h"

namespace core {

inline constexpr int kFrameBytes = kScreenW * kScreenH * 3;

// The rows every way of framing the picture shows in full: a frame that leaves off the top 7
// percent starts within row 17, one that moves it down by 8 rows or more ends within row 231.
// Whatever the player must read (score, wave, lives, the banners) is drawn inside them.
inline constexpr int kShownTop = 18;
inline constexpr int kShownBottom = 230;

void RenderFrame(const Machine& m, const Cartridge& cart, int record, uint8_t* out);

}  // namespace core
