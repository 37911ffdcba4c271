// The rewind history: a compressed state every few frames over the last N seconds, played back
// newest first. Each playback call steps over several recorded frames, so a full 15-second
// history plays back in about three seconds at the display's 60 calls a second.
// Not locked itself: the core calls it under its lock.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "machine.h"

namespace core {

class Rewind {
 public:
  static constexpr uint32_t kStride = 5;  // frames between snapshots

  void Arm(int seconds);
  void Disarm();
  bool Armed() const { return capacity_ > 0; }
  // Called after every frame; keeps the state of every kStride-th frame.
  void Record(const Machine& m);
  // The next snapshot back in time, into `out`; false once the history is used up.
  bool Next(Machine& out);
  // Restores the snapshot playback reached and forgets everything after it; false when
  // playback has not begun.
  bool Restore(Machine& m);
  size_t Bytes() const;

 private:
  bool Unpack(size_t index, Machine& out) const;

  std::deque<std::vector<uint8_t>> snaps_;
  std::vector<uint8_t> scratch_;
  size_t capacity_ = 0;
  bool playing_ = false;
  size_t cursor_ = 0;  // snapshots still to show: indices [0, cursor_)
  long reached_ = -1;  // the snapshot shown last
};

}  // namespace core
