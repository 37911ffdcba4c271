/*
 * Compresses whole machine states with LZ4 into one byte ring and hands them back newest first.
 * Recording drops the oldest snapshot once the count is full and appends behind the newest. The
 * first playback call suspends recording; a restore ends playback and cuts the history where it
 * stopped. Snapshots are addressed by age, so index 0 moves forward as old ones fall out.
 */
#include "rewind.h"

#include <lz4.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace core {

void Rewind::Arm(int seconds) {
  Disarm();
  if (seconds <= 0) return;
  capacity_ = size_t(std::min(seconds, 600)) * 60 / kStride;
  // Kept from an earlier arming when large enough: a new session allocates nothing either.
  if (ring_.size() < capacity_) ring_.assign(capacity_, {});
  // Fifteen seconds give 15 * 60 / 5 = 180 snapshots and 180 * 4096 = 737280 bytes.
  if (arena_.size() < capacity_ * kBytesPerSnapshot)
    arena_.assign(capacity_ * kBytesPerSnapshot, 0);
  scratch_.resize(size_t(LZ4_compressBound(int(kStateSize))));
}

void Rewind::Disarm() {
  capacity_ = 0;
  first_ = count_ = head_ = 0;
  playing_ = false;
  reached_ = -1;
}

bool Rewind::Place(size_t n, size_t& offset) const {
  if (count_ == 0) {
    offset = 0;
    return n <= arena_.size();
  }
  const size_t oldest = At(0).offset;
  // While snapshots are held, head_ equal to oldest means the ring is exactly full, so equality
  // must fall to the wrapped case, where nothing more fits.
  if (head_ > oldest) {  // the snapshots lie in one piece: room after them, or from the start
    if (head_ + n <= arena_.size()) {
      offset = head_;
      return true;
    }
    offset = 0;
    return n <= oldest;
  }
  offset = head_;  // wrapped: room only up to the oldest
  return head_ + n <= oldest;
}

// Packing from offset 0 closes the gaps, and the extra n bytes guarantee room behind the last
// snapshot.
void Rewind::Grow(size_t n) {
  std::vector<uint8_t> bigger(std::max(arena_.size() * 2, arena_.size() + n));
  size_t end = 0;
  for (size_t i = 0; i < count_; ++i) {
    Snap& s = At(i);
    std::memcpy(bigger.data() + end, arena_.data() + s.offset, s.size);
    s.offset = end;
    end += s.size;
  }
  arena_.swap(bigger);
  head_ = end;
}

void Rewind::Record(const Machine& m) {
  if (!capacity_ || playing_ || m.ram.frame % kStride) return;
  const int n = LZ4_compress_default(reinterpret_cast<const char*>(&m),
                                     reinterpret_cast<char*>(scratch_.data()), int(kStateSize),
                                     int(scratch_.size()));
  if (n <= 0) return;
  // Evicting before Place lets the new snapshot reuse the evicted bytes.
  if (count_ == capacity_) {  // the oldest makes way for the newest
    first_ = (first_ + 1) % capacity_;
    --count_;
  }
  size_t offset = 0;
  if (!Place(size_t(n), offset)) {
    Grow(size_t(n));
    offset = head_;
  }
  std::memcpy(arena_.data() + offset, scratch_.data(), size_t(n));
  At(count_) = {offset, size_t(n)};
  ++count_;
  head_ = offset + size_t(n);
}

bool Rewind::Unpack(size_t index, Machine& out) const {
  const Snap& s = At(index);
  return LZ4_decompress_safe(reinterpret_cast<const char*>(arena_.data() + s.offset),
                             reinterpret_cast<char*>(&out), int(s.size),
                             int(kStateSize)) == int(kStateSize);
}

bool Rewind::Next(Machine& out) {
  if (!playing_) {
    playing_ = true;
    cursor_ = count_;
    reached_ = -1;
  }
  if (cursor_ == 0) return false;
  --cursor_;
  if (!Unpack(cursor_, out)) return false;
  reached_ = long(cursor_);
  return true;
}

bool Rewind::Restore(Machine& m) {
  if (!playing_) return false;
  playing_ = false;
  if (reached_ < 0) return false;
  // Unpacking into a temporary leaves m untouched if decompression fails.
  auto restored = std::make_unique<Machine>();
  const bool ok = Unpack(size_t(reached_), *restored);
  // The restored snapshot is dropped too: stopping at index 7 keeps 0 to 6.
  count_ = size_t(reached_);
  head_ = count_ ? At(count_ - 1).offset + At(count_ - 1).size : 0;
  reached_ = -1;
  if (ok) m = *restored;
  return ok;
}

size_t Rewind::Bytes() const {
  return scratch_.capacity() + arena_.capacity() + ring_.capacity() * sizeof(Snap);
}

}  // namespace core
