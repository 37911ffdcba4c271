/*
 * General helpers for text, numbers, digests, object lookup and threads. Number parsing is
 * layered: Split cuts the text into views, ParseNumber reads one piece, and the array and vector
 * converters stop at the first piece that fails and hand its error on. File digests load the whole
 * file before hashing it. Macro replacement and list formatting build their text in buffers kept
 * per thread and return copies.
 */
#include "utility/MyUtilities.h"

#include <openssl/evp.h>

#include <cctype>

#include "engine/core/Runtime.h"
#include "platform/AtomicFile.h"

namespace Utility {

namespace {

using tw::engine::Object;
using tw::platform::Fail;
using tw::platform::Result;

// A replacement count past which a chain of macros that keep yielding macros is cut off.
constexpr int kMaxMacroReplacements = 4096;
// Tested after a replacement, so the text can pass this size by what the last replacement added.
constexpr size_t kMaxMacroText = size_t{1} << 20;

}  // namespace

// The pieces are views into `content`, which must outlive them. Empty pieces are kept: "1,,2"
// gives "1", "" and "2", and an empty text gives one empty piece.
std::vector<std::string_view> MyUtilities::Split(std::string_view content, char splitChar) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t at = content.find(splitChar, start);
    pieces.push_back(content.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

namespace {

// The whole piece must be one number that fits T: "12a", " 12" and, for a uint8_t, "300" all fail.
template <class T>
Result<T> ParseNumber(std::string_view piece) {
  std::string_view digits = piece;
  // std::from_chars accepts no leading plus, so one is removed. "+-5" keeps its plus and therefore
  // fails, instead of being read as -5.
  if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
  T value{};
  const char* end = digits.data() + digits.size();
  std::from_chars_result parsed{};
  if constexpr (std::is_floating_point_v<T>)
    parsed = std::from_chars(digits.data(), end, value, std::chars_format::general);
  else
    parsed = std::from_chars(digits.data(), end, value);
  if (digits.empty() || parsed.ec != std::errc() || parsed.ptr != end)
    return Fail("\"" + std::string(piece) + "\" is not a number of the expected kind");
  return value;
}

// An empty text fails rather than giving an empty list, because Split yields one empty piece for
// it.
template <class T>
Result<std::vector<T>> ParseArray(std::string_view content, char splitChar) {
  std::vector<T> values;
  for (auto piece : MyUtilities::Split(content, splitChar)) {
    auto value = ParseNumber<T>(piece);
    if (!value) return Fail(value.error());
    values.push_back(*value);
  }
  return values;
}

// Writes two uppercase digits per byte, high half first. The bytes 0x0A 0xFF read "0A-FF" with
// `pairs` and "0AFF" without.
std::optional<std::string> DigestOf(const void* data, size_t size, const EVP_MD* md, bool pairs) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data, size, out, &length, md, nullptr) != 1) return std::nullopt;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    if (pairs && i > 0) text.push_back('-');
    text.push_back(kHex[out[i] >> 4]);
    text.push_back(kHex[out[i] & 15]);
  }
  return text;
}

// An unreadable file and a failed digest both come back as no value, so the caller cannot tell
// them apart.
std::optional<std::string> Digest(const std::string& filePath, const EVP_MD* md, bool pairs) {
  auto bytes = tw::platform::ReadWholeFile(filePath);
  if (!bytes) return std::nullopt;
  return DigestOf(bytes->data(), bytes->size(), md, pairs);
}

}  // namespace

// Compares the roots of the active scene only, without descending; the first match wins.
Object* MyUtilities::FindRootObject(std::string_view name) {
  if (!tw::engine::Runtime::Exists()) return nullptr;
  auto* scene = tw::engine::Runtime::Get().scenes().activeScene();
  if (!scene) return nullptr;
  for (auto& root : scene->roots())
    if (root->name() == name) return root.get();
  return nullptr;
}

// Looks at direct children only; FindObject is the one that searches the whole tree.
Object* MyUtilities::FindChildObject(const Object* root, std::string_view name) {
  if (!root) return nullptr;
  for (auto& child : root->children())
    if (child->name() == name) return child.get();
  return nullptr;
}

// Searches depth first and never compares `root` itself. A match deep under the first child is
// found before a second child of that name.
Object* MyUtilities::FindObject(const Object* root, std::string_view name) {
  if (!root) return nullptr;
  for (auto& child : root->children()) {
    if (child->name() == name) return child.get();
    if (auto* found = FindObject(child.get(), name)) return found;
  }
  return nullptr;
}

std::vector<Object*> MyUtilities::FindActiveChildObjects(const Object* root) {
  std::vector<Object*> active;
  if (!root) return active;
  for (auto& child : root->children())
    if (child->activeSelf()) active.push_back(child.get());
  return active;
}

// The two plain names separate the bytes by dashes; their Hex counterparts return the same digits
// unbroken.
std::optional<std::string> MyUtilities::HashMD5(const std::string& filePath) {
  return Digest(filePath, EVP_md5(), true);
}
std::optional<std::string> MyUtilities::HashMD5Hex(const std::string& filePath) {
  return Digest(filePath, EVP_md5(), false);
}
std::optional<std::string> MyUtilities::HashMD5HexOf(std::string_view bytes) {
  return DigestOf(bytes.data(), bytes.size(), EVP_md5(), false);
}
std::optional<std::string> MyUtilities::HashSHA1(const std::string& filePath) {
  return Digest(filePath, EVP_sha1(), true);
}
std::optional<std::string> MyUtilities::HashSHA1Hex(const std::string& filePath) {
  return Digest(filePath, EVP_sha1(), false);
}
std::optional<std::string> MyUtilities::HashSHA256HexOf(std::string_view bytes) {
  return DigestOf(bytes.data(), bytes.size(), EVP_sha256(), false);
}

// Scans for a key between the two delimiters, replaces it, and starts over, so values may contain
// macros themselves. With a giving "{b}" and b giving "x", "{a}!" becomes "{b}!" and then "x!". A
// macro at the very end gets no second scan, so "{a}" alone becomes "{b}".
std::string MyUtilities::ReplaceTextMacros(std::string_view input, const MacroTable& macro,
                                           char charBeginMacro, char charEndMacro) {
  // Reused between calls on the same thread instead of allocating each time.
  thread_local std::string mStringBuilderInput;
  thread_local std::string mStringBuilderMacroKey;
  std::string& text = mStringBuilderInput;
  std::string& key = mStringBuilderMacroKey;
  text.assign(input);
  key.clear();

  // Replaces every begin-key-end in the text; false when that leaves the text as it was.
  auto replace = [&]() {
    std::string pattern = charBeginMacro + key + charEndMacro;
    auto found = macro.find(key);
    // An unknown key stays visible in the result: "{foo}" turns into "[foo_missing]".
    std::string value = found != macro.end() ? found->second : "[" + key + "_missing]";
    // Cleared on every path, since the next key is appended to the same buffer.
    key.clear();
    // For a macro left open, the pattern includes a closing character that the text lacks there,
    // so "{name" normally stays as it is.
    if (value == pattern || text.find(pattern) == std::string::npos) return false;
    // Replaces all occurrences at once, which counts as a single replacement towards the limit.
    text = ReplaceAll(text, pattern, value);
    return true;
  };

  enum class State { Outside, InKey, KeyComplete } state = State::Outside;
  int replacements = 0;
  size_t i = 0;
  while (i < text.size()) {
    // Handled before the next character is read, so `i` still points just past the closing
    // delimiter.
    if (state == State::KeyComplete) {
      state = State::Outside;
      if (replace()) {
        if (++replacements >= kMaxMacroReplacements || text.size() > kMaxMacroText) break;
        // Back to the start, because the text has changed length and the inserted value may hold
        // further macros.
        i = 0;
      }
      // A macro that yields itself stays; the scan goes on at the character after it.
      continue;
    }
    char c = text[i++];
    if (state == State::Outside) {
      if (c == charBeginMacro) state = State::InKey;
    } else if (c == charEndMacro) {
      state = State::KeyComplete;
    } else {
      key.push_back(c);
    }
  }
  // A macro that ends the text (or one left open) is replaced once more, without a further scan.
  if (state == State::KeyComplete || (state == State::InKey && !key.empty())) (void)replace();
  key.clear();
  return text;
}

std::string MyUtilities::ReplaceAll(std::string_view text, std::string_view from,
                                    std::string_view to) {
  // An empty pattern would match everywhere without moving `i` forward, and the loop would not
  // end.
  if (from.empty()) return std::string(text);
  std::string replaced;
  replaced.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, from.size(), from) == 0) {
      // Inserted text is not searched again: replacing "a" by "aa" in "aba" gives "aabaa" and
      // stops.
      replaced += to;
      i += from.size();
    } else {
      replaced.push_back(text[i++]);
    }
  }
  return replaced;
}

// Removes one outer pair only. The length test keeps a lone quotation mark, which is both first
// and last character, from being taken for a pair.
std::string MyUtilities::RemoveQuotationMarks(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    return std::string(text.substr(1, text.size() - 2));
  return std::string(text);
}

// Shrinks each run of two or more whitespace characters to one space, also at the ends, which are
// not trimmed. A single tab or line break stays what it is.
std::string MyUtilities::NormalizeWhitespaces(std::string_view text) {
  std::string out;
  size_t i = 0;
  // std::isspace is undefined for negative values other than EOF, hence the cast for bytes above
  // 127.
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (i < text.size()) {
    if (!space(text[i])) {
      out.push_back(text[i++]);
      continue;
    }
    size_t run = i;
    while (run < text.size() && space(text[run])) ++run;
    if (run - i >= 2)
      out.push_back(' ');
    else
      out.push_back(text[i]);
    i = run;
  }
  return out;
}

std::istringstream MyUtilities::ConvertStringToStream(std::string_view content) {
  return std::istringstream(std::string(content));
}

// This and its siblings differ only in the element type, which sets the accepted range: "256"
// fails here, and "-1" fails for the unsigned kinds.
Result<std::vector<uint8_t>> MyUtilities::ConvertStringToArrayByte(std::string_view c, char s) {
  return ParseArray<uint8_t>(c, s);
}
Result<std::vector<int8_t>> MyUtilities::ConvertStringToArraySByte(std::string_view c, char s) {
  return ParseArray<int8_t>(c, s);
}
Result<std::vector<int16_t>> MyUtilities::ConvertStringToArrayShort(std::string_view c, char s) {
  return ParseArray<int16_t>(c, s);
}
Result<std::vector<uint16_t>> MyUtilities::ConvertStringToArrayUShort(std::string_view c, char s) {
  return ParseArray<uint16_t>(c, s);
}
Result<std::vector<int32_t>> MyUtilities::ConvertStringToArrayInt(std::string_view c, char s) {
  return ParseArray<int32_t>(c, s);
}
Result<std::vector<uint32_t>> MyUtilities::ConvertStringToArrayUInt(std::string_view c, char s) {
  return ParseArray<uint32_t>(c, s);
}
Result<std::vector<float>> MyUtilities::ConvertStringToArrayFloat(std::string_view c, char s) {
  return ParseArray<float>(c, s);
}
Result<std::vector<double>> MyUtilities::ConvertStringToArrayDouble(std::string_view c, char s) {
  return ParseArray<double>(c, s);
}

Result<tw::engine::Vec2> MyUtilities::ConvertStringToVector2(std::string_view content,
                                                             char splitChar) {
  auto pieces = Split(content, splitChar);
  // Further pieces are ignored, so "1,2,3" gives (1, 2).
  if (pieces.size() < 2) return Fail("\"" + std::string(content) + "\" has no two coordinates");
  auto x = ParseNumber<float>(pieces[0]);
  if (!x) return Fail(x.error());
  auto y = ParseNumber<float>(pieces[1]);
  if (!y) return Fail(y.error());
  return tw::engine::Vec2{*x, *y};
}

Result<Vector3> MyUtilities::ConvertStringToVector3(std::string_view content, char splitChar) {
  auto pieces = Split(content, splitChar);
  if (pieces.size() < 3) return Fail("\"" + std::string(content) + "\" has no three coordinates");
  float xyz[3];
  for (int i = 0; i < 3; ++i) {
    auto v = ParseNumber<float>(pieces[static_cast<size_t>(i)]);
    if (!v) return Fail(v.error());
    xyz[i] = *v;
  }
  return Vector3{xyz[0], xyz[1], xyz[2]};
}

// `splitChar` separates the vectors and `splitChar2` their coordinates, as in "1,2;3,4" with ';'
// and ','. A trailing ';' leaves an empty last item, and the whole call fails.
Result<std::vector<tw::engine::Vec2>> MyUtilities::ConvertStringToArrayVector2(
    std::string_view content, char splitChar, char splitChar2) {
  std::vector<tw::engine::Vec2> out;
  for (auto item : Split(content, splitChar)) {
    auto v = ConvertStringToVector2(item, splitChar2);
    if (!v) return Fail(v.error());
    out.push_back(*v);
  }
  return out;
}

Result<std::vector<Vector3>> MyUtilities::ConvertStringToArrayVector3(std::string_view content,
                                                                      char splitChar,
                                                                      char splitChar2) {
  std::vector<Vector3> out;
  for (auto item : Split(content, splitChar)) {
    auto v = ConvertStringToVector3(item, splitChar2);
    if (!v) return Fail(v.error());
    out.push_back(*v);
  }
  return out;
}

std::string MyUtilities::ConvertArrayIntToString(const std::vector<int32_t>& content,
                                                 char mergeChar) {
  // Keeps its capacity between calls on a thread; the return makes a copy, so a later call does
  // not change earlier results.
  thread_local std::string mStringBuilerConvert;
  mStringBuilerConvert.clear();
  for (size_t i = 0; i < content.size(); ++i) {
    if (i > 0) mStringBuilerConvert.push_back(mergeChar);
    mStringBuilerConvert += std::to_string(content[i]);
  }
  return mStringBuilerConvert;
}

std::string MyUtilities::ConvertArrayFloatToString(const std::vector<float>& content,
                                                   char mergeChar) {
  thread_local std::string mStringBuilerConvert;
  mStringBuilerConvert.clear();
  for (size_t i = 0; i < content.size(); ++i) {
    if (i > 0) mStringBuilerConvert.push_back(mergeChar);
    // Seven significant digits print 0.1f as "0.1" rather than "0.100000001", but some floats do
    // not read back to exactly the same value.
    mStringBuilerConvert += fmt::format("{:.7g}", content[i]);
  }
  return mStringBuilerConvert;
}

void MyUtilities::Swap(int& a, int& b) {
  // The exclusive-or exchange would zero a value swapped with itself.
  if (&a == &b) return;
  // With 5 and 3: a becomes 6, b becomes 3 ^ 6 = 5, and a becomes 6 ^ 5 = 3.
  a ^= b;
  b ^= a;
  a ^= b;
}

// The callback runs on the new thread after the job, not on the caller's. Destroying the returned
// std::jthread joins it, and the work takes no stop token, so dropping the result waits for both
// functions to finish. An exception leaving either one terminates the program.
std::jthread MyUtilities::StartThread(std::function<void()> doJob, std::function<void()> callback) {
  return std::jthread([job = std::move(doJob), done = std::move(callback)] {
    if (job) job();
    if (done) done();
  });
}

}  // namespace Utility
