// The core's two files: the state file (one saved game) and the battery RAM file "Bram.sav"
// (the all-time record). Each opens with a magic, a format version, the cartridge's identity
// and a CRC-32 of its payload, and is written beside its target, synced and renamed, so a crash
// mid-write leaves the old file whole. Pure functions plus file I/O; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine.h"

namespace core {

using Bytes = std::vector<uint8_t>;

[[nodiscard]] bool WriteFileAtomically(const std::string& path, const Bytes& bytes);
// The whole file, or nothing when it is missing, unreadable or longer than maxSize.
std::optional<Bytes> ReadSmallFile(const std::string& path, size_t maxSize);

Bytes EncodeStateFile(const Machine& m);
inline constexpr size_t kMaxStateFile = 24 + kStateSize + kStateSize / 255 + 16;
// Fills `out` only when the file is whole and made for this cartridge.
[[nodiscard]] bool DecodeStateFile(const Bytes& file, uint32_t cartId, Machine& out);

Bytes EncodeBramFile(uint32_t cartId, uint32_t record);
inline constexpr size_t kMaxBramFile = 64;
std::optional<uint32_t> DecodeBramFile(const Bytes& file, uint32_t cartId);

// Checks the header of a raw 140,620-byte state block.
bool IsStateFor(const Machine& m, uint32_t cartId);

}  // namespace core
