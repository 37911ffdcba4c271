// Rich text from outside (server messages, player names, translations): markup parsed into runs
// of valid UTF-8, escaped text shown exactly as written, and UTF-8 decoded and encoded back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ui/RichText.h"

namespace {

using namespace tw::engine;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string clean = richtext::SanitizeUtf8(text);
  Check(richtext::SanitizeUtf8(clean) == clean);
  Check(richtext::EncodeUtf8(richtext::DecodeUtf8(clean)) == clean);

  for (const TextRun& run : richtext::Parse(text)) {
    Check(!run.text.empty() && richtext::SanitizeUtf8(run.text) == run.text);
    if (run.size) Check(*run.size >= 1 && *run.size <= 400);
  }

  // Escaped, any text shows as written: one plain run of its clean form.
  std::string shown;
  for (const TextRun& run : richtext::Parse(richtext::Escape(text))) {
    Check(!run.color && !run.size && !run.bold);
    shown += run.text;
  }
  Check(shown == clean);
  const auto plain = richtext::Plain(text);
  Check(plain.empty() ? clean.empty() : plain.size() == 1 && plain[0].text == clean);
  return 0;
}
