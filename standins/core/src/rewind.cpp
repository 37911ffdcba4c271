#include "rewind.h"

#include <lz4.h>

#include <algorithm>
#include <memory>

namespace core {

void Rewind::Arm(int seconds) {
  Disarm();
  if (seconds <= 0) return;
  capacity_ = size_t(std::min(seconds, 600)) * 60 / kStride;
  scratch_.resize(size_t(LZ4_compressBound(int(kStateSize))));
}

void Rewind::Disarm() {
  snaps_.clear();
  capacity_ = 0;
  playing_ = false;
  reached_ = -1;
}

void Rewind::Record(const Machine& m) {
  if (!capacity_ || playing_ || m.ram.frame % kStride) return;
  const int n = LZ4_compress_default(reinterpret_cast<const char*>(&m),
                                     reinterpret_cast<char*>(scratch_.data()), int(kStateSize),
                                     int(scratch_.size()));
  if (n <= 0) return;
  if (snaps_.size() >= capacity_) {
    // Reuse the oldest snapshot's storage for the newest.
    std::vector<uint8_t> oldest = std::move(snaps_.front());
    snaps_.pop_front();
    oldest.assign(scratch_.begin(), scratch_.begin() + n);
    snaps_.push_back(std::move(oldest));
  } else {
    snaps_.emplace_back(scratch_.begin(), scratch_.begin() + n);
  }
}

bool Rewind::Unpack(size_t index, Machine& out) const {
  const auto& s = snaps_[index];
  return LZ4_decompress_safe(reinterpret_cast<const char*>(s.data()), reinterpret_cast<char*>(&out),
                             int(s.size()), int(kStateSize)) == int(kStateSize);
}

bool Rewind::Next(Machine& out) {
  if (!playing_) {
    playing_ = true;
    cursor_ = snaps_.size();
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
  auto restored = std::make_unique<Machine>();
  const bool ok = Unpack(size_t(reached_), *restored);
  snaps_.resize(size_t(reached_));
  reached_ = -1;
  if (ok) m = *restored;
  return ok;
}

size_t Rewind::Bytes() const {
  size_t total = scratch_.capacity();
  for (auto& s : snaps_) total += s.capacity() + sizeof s;
  return total;
}

}  // namespace core
