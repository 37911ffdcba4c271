// The rules of the game the cartridge carries: a walrus warden holds the snowy courtyard of
// its keep against waves of raiders, alone or with a second player.
//
// Pure functions of the machine state and the cartridge: integers only, no clock, no I/O, so
// the same state and pads always give the same next state. Called under the core's lock.
#pragma once

#include "cartridge.h"
#include "machine.h"

namespace core {

// Resets the machine to the console's power-on state for this cartridge.
void PowerOn(Machine& m, const Cartridge& cart);

// Runs one frame, reading the pads stored in the state.
void StepFrame(Machine& m, const Cartridge& cart);

// Any bytes may come in through SetStateJorvane, a state file, the link or a memory write:
// brings every field that steers an index or a loop back into range. StepFrame does so before
// the frame uses them, and the picture is drawn through it.
void Normalize(GameVars& g);

// Sine in 1/256 of a phase that takes 64 steps to the full turn.
int Sine(unsigned phase);

// Two BCD digits to a number, 0 for a byte that is not BCD; and back, capped at 99.
int FromBcd(uint8_t bcd);
uint8_t ToBcd(int value);

}  // namespace core
