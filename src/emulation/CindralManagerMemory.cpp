// CindralManager: emulated memory, the high score and cartridge patches.
#include <charconv>
#include <cstdint>
#include <exception>

#include "emulation/CindralManager.h"
#include "emulation/Emulator.h"
#include "frame/GameConfigs.h"

namespace tw {

namespace {
// A whole text of hexadecimal digits; none for anything else.
std::optional<uint32_t> ParseHex(std::string_view text) {
  // from_chars does not take the prefix itself. A bare "0x" leaves an empty text, which is refused
  // below.
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  uint32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // The end must be reached: "12G4" stops at the G and is refused instead of being read as 0x12. A
  // number beyond 32 bits fails through `error`.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
}  // namespace

int32_t CindralManager::HexDigitsAsDecimal(int32_t value) {
  if (value < 0) return 0;  // a negative value has digits above 9 in all but name
  auto bits = static_cast<uint32_t>(value);
  int32_t result = 0;
  int32_t scale = 1;
  // Goes from the lowest digit up: 0x1234 gives 4 + 30 + 200 + 1000 = 1234, while 0x12A0 stops at
  // the A and gives 0. With negatives gone the largest result is 79999999, which fits.
  for (int digit = 0; digit < 8; ++digit, bits >>= 4) {
    uint32_t nibble = bits & 0xF;
    if (nibble > 9) return 0;
    result += static_cast<int32_t>(nibble) * scale;
    if (digit < 7) scale *= 10;
  }
  return result;
}

int32_t CindralManager::GetLocalKorvaneHighScore() {
  if (!CoreStarted()) return 0;
  // Exactly one address is supported; none or several give 0.
  if (GameConfigs::hiScoreAddress.size() != 1) return 0;
  try {
    return HexDigitsAsDecimal(emulator_->GetValueAt(GameConfigs::hiScoreAddress[0],
                                                    GameConfigs::isShort, GameConfigs::isDecimal));
  } catch (const std::exception&) {
    // A failed read looks the same as a score of 0 to the caller.
    return 0;
  }
}

// Unlike the high score, this lets an exception from the core through to the caller.
int32_t CindralManager::GetValueAtAddress(uint32_t address, bool isShort, bool isDecimal) {
  return emulator_ ? emulator_->GetValueAt(address, isShort, isDecimal) : 0;
}
void CindralManager::SetValueAtAddress(uint32_t address, uint32_t value, bool isShort) {
  if (emulator_) emulator_->WriteValueAt(address, value, isShort);
}
int32_t CindralManager::GetByteAtAddress(uint32_t address) {
  return emulator_ ? emulator_->GetByteAt(address) : 0;
}
void CindralManager::SetByteAtAddress(uint32_t address, uint32_t value) {
  if (emulator_) emulator_->WriteByteAt(address, value);
}

platform::Status CindralManager::ApplyQuickCheat(const std::string& addressString,
                                                 const std::string& valueString,
                                                 const std::string&) {
  auto address = ParseHex(addressString);
  if (!address) return platform::Fail("not a hexadecimal address: " + addressString);
  if (valueString.size() != 4) return platform::Fail("a patch is four hexadecimal digits");
  auto high = ParseHex(std::string_view(valueString).substr(0, 2));
  auto low = ParseHex(std::string_view(valueString).substr(2, 2));
  if (!high || !low) return platform::Fail("not a hexadecimal patch: " + valueString);
  if (!emulator_) return platform::Fail("no core");
  // All checks lie before the first write, so a refused patch changes nothing. Address "100" with
  // value "12AB" puts AB at 0x100 and 12 at 0x101.
  emulator_->WriteRomAt(*address, static_cast<uint8_t>(*low));
  emulator_->WriteRomAt(*address + 1, static_cast<uint8_t>(*high));
  return {};
}

engine::Task CindralManager::RevertROMValue(std::string, uint32_t address, uint8_t) {
  co_await engine::Seconds(30);
  // Looked up after the wait, because the list and the emulator may change during those 30
  // seconds.
  auto low = revertList.find(address);
  auto high = revertList.find(address + 1);
  // The low byte's entry decides: without it nothing is restored, not even a stored high byte.
  if (low == revertList.end() || !emulator_) co_return;
  emulator_->WriteRomAt(address, low->second);
  // Erasing from a std::map leaves other iterators valid, so `high` can still be used.
  revertList.erase(low);
  if (high != revertList.end()) {
    emulator_->WriteRomAt(address + 1, high->second);
    revertList.erase(high);
  }
}

}  // namespace tw
