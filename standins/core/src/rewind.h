// The rewind history: a compressed state every few frames over the last N seconds, played back
// newest first. Each playback call steps over several recorded frames, so a full 15-second
// history plays back in about three seconds at the display's 60 calls a second.
// The snapshots live one after another in one ring of bytes made when the history is armed, so
// recording allocates nothing; the ring grows only when the game's states compress worse than
// it was sized for. Not locked itself: the core calls it under its lock.
#pragma once

#include <cstdint>
#include <vector>

#include "machine.h"

namespace core {

class Rewind {
 public:
  static constexpr uint32_t kStride = 5;  // frames between snapshots
  // Room made per snapshot when armed; a state of the stand-in game takes about half of it.
  static constexpr size_t kBytesPerSnapshot = 4096;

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
  size_t Count() const { return count_; }

 private:
  struct Snap {
    size_t offset = 0, size = 0;
  };
  Snap& At(size_t i) { return ring_[(first_ + i) % capacity_]; }  // 0: the oldest
  const Snap& At(size_t i) const { return ring_[(first_ + i) % capacity_]; }
  bool Unpack(size_t index, Machine& out) const;
  // Where `n` bytes fit after the newest snapshot without touching the oldest; false if nowhere.
  bool Place(size_t n, size_t& offset) const;
  // Moves the snapshots, oldest first, into a larger ring with room for `n` more bytes.
  void Grow(size_t n);

  std::vector<uint8_t> arena_;
  std::vector<Snap> ring_;
  std::vector<uint8_t> scratch_;
  size_t capacity_ = 0;  // snapshots kept at most
  size_t first_ = 0, count_ = 0;
  size_t head_ = 0;  // the end of the newest snapshot in the arena
  bool playing_ = false;
  size_t cursor_ = 0;  // snapshots still to show: indices [0, cursor_)
  long reached_ = -1;  // the snapshot shown last
};

}  // namespace core
