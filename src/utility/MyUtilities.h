// Small operations the app uses everywhere: finding objects by name, file digests, text macros
// and clean-ups, separated text to numbers and back, a job on a worker thread.
// Object searches are for the main thread; the text and number operations may be called from
// any thread; StartThread from any thread.
#pragma once

#include <fmt/format.h>
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "platform/Result.h"
#include "utility/Vector3.h"

namespace Utility {

class MyUtilities {
 public:
  using MacroTable = std::unordered_map<std::string, std::string>;

  // Every piece between separators, empty ones included: "a,,b" gives "a", "", "b". The pieces
  // point into `content`.
  [[nodiscard]] static std::vector<std::string_view> Split(std::string_view content,
                                                           char splitChar);

  // --- object searches; names compare exactly, and an absent root yields none.
  [[nodiscard]] static tw::engine::Object* FindRootObject(std::string_view name);
  [[nodiscard]] static tw::engine::Object* FindChildObject(const tw::engine::Object* root,
                                                           std::string_view name);
  [[nodiscard]] static tw::engine::Object* FindObject(const tw::engine::Object* root,
                                                      std::string_view name);
  [[nodiscard]] static std::vector<tw::engine::Object*> FindActiveChildObjects(
      const tw::engine::Object* root);

  // --- file digests in upper-case hexadecimal; none for a file that cannot be read.
  [[nodiscard]] static std::optional<std::string> HashMD5(const std::string& filePath);
  [[nodiscard]] static std::optional<std::string> HashMD5Hex(const std::string& filePath);
  // The same digest of bytes in memory.
  [[nodiscard]] static std::optional<std::string> HashMD5HexOf(std::string_view bytes);
  [[nodiscard]] static std::optional<std::string> HashSHA1(const std::string& filePath);
  [[nodiscard]] static std::optional<std::string> HashSHA1Hex(const std::string& filePath);
  [[nodiscard]] static std::optional<std::string> HashSHA256HexOf(std::string_view bytes);

  // --- text
  // Replaces every begin-key-end macro by its value, or by "[key_missing]". A value may hold
  // further macros; a macro whose value yields itself again is left as it stands, and the
  // expansion stops after a bounded number of replacements.
  [[nodiscard]] static std::string ReplaceTextMacros(std::string_view input,
                                                     const MacroTable& macro, char charBeginMacro,
                                                     char charEndMacro);
  // Every occurrence of `from` in `text` replaced by `to`, left to right; an empty `from`
  // replaces nothing.
  [[nodiscard]] static std::string ReplaceAll(std::string_view text, std::string_view from,
                                              std::string_view to);
  [[nodiscard]] static std::string RemoveQuotationMarks(std::string_view text);
  [[nodiscard]] static std::string NormalizeWhitespaces(std::string_view text);
  [[nodiscard]] static std::istringstream ConvertStringToStream(std::string_view content);

  // --- separated text to values: every piece must parse, or the call fails naming it.
  [[nodiscard]] static tw::platform::Result<std::vector<uint8_t>> ConvertStringToArrayByte(
      std::string_view content, char splitChar);
  [[nodiscard]] static tw::platform::Result<std::vector<int8_t>> ConvertStringToArraySByte(
      std::string_view content, char splitChar);
  [[nodiscard]] static tw::platform::Result<std::vector<int16_t>> ConvertStringToArrayShort(
      std::string_view content, char splitChar);
  [[nodiscard]] static tw::platform::Result<std::vector<uint16_t>> ConvertStringToArrayUShort(
      std::string_view content, char splitChar);
  [[nodiscard]] static tw::platform::Result<std::vector<int32_t>> ConvertStringToArrayInt(
      std::string_view content, char splitChar);
  [[nodiscard]] static tw::platform::Result<std::vector<uint32_t>> ConvertStringToArrayUInt(
      std::string_view content, char splitChar);
  [[nodiscard]] static tw::platform::Result<std::vector<float>> ConvertStringToArrayFloat(
      std::string_view content, char splitChar);
  [[nodiscard]] static tw::platform::Result<std::vector<double>> ConvertStringToArrayDouble(
      std::string_view content, char splitChar);
  [[nodiscard]] static tw::platform::Result<tw::engine::Vec2> ConvertStringToVector2(
      std::string_view content, char splitChar);
  [[nodiscard]] static tw::platform::Result<Vector3> ConvertStringToVector3(
      std::string_view content, char splitChar);
  [[nodiscard]] static tw::platform::Result<std::vector<tw::engine::Vec2>>
  ConvertStringToArrayVector2(std::string_view content, char splitChar, char splitChar2);
  [[nodiscard]] static tw::platform::Result<std::vector<Vector3>> ConvertStringToArrayVector3(
      std::string_view content, char splitChar, char splitChar2);

  // --- values to text
  [[nodiscard]] static std::string ConvertArrayIntToString(const std::vector<int32_t>& content,
                                                           char mergeChar);
  // General notation with up to 7 significant digits and a decimal point.
  [[nodiscard]] static std::string ConvertArrayFloatToString(const std::vector<float>& content,
                                                             char mergeChar);
  template <class T>
  [[nodiscard]] static std::vector<std::string> ConvertListObjectToArrayString(
      const std::vector<T>& list) {
    std::vector<std::string> out;
    out.reserve(list.size());
    for (const auto& item : list) out.push_back(fmt::format("{}", item));
    return out;
  }

  // --- other
  // Exchanges the two in place; swapping a value with itself keeps it.
  static void Swap(int& a, int& b);
  // Runs `doJob`, then `callback` when given, on a new thread. The caller keeps the thread, which
  // is joined when it is destroyed, so no job outlives its owner.
  [[nodiscard]] static std::jthread StartThread(std::function<void()> doJob,
                                                std::function<void()> callback = {});
  // Debug drawing draws nothing in this build.
  static void DrawDebugLine(Vector3, Vector3, tw::engine::Color, float) {}
  static void DrawDebugLine(Vector3, Vector3, float, tw::engine::Color, float) {}
  static void DrawDebugCircle(Vector3, Vector3, float, tw::engine::Color, float) {}
  static void DrawDebugArc(Vector3, Vector3, Vector3, float, float, tw::engine::Color, float) {}
};

}  // namespace Utility
