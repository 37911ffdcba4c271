/*
 * Keeps a set of small JSON documents as files in one folder. WriteMissingDefaults creates the
 * folder and fills in the documents that are not there from built-in texts. Read goes to the disk
 * on each call and holds no copy, so an edited file counts from the next read on.
 */
#include "services/Content.h"

#include <utility>
#include <vector>

#include "services/AtomicFile.h"

namespace Services {
namespace {

// 1 << 20 is 1048576 bytes; a longer file makes Read return nothing.
constexpr std::size_t kMaxDocumentBytes = 1 << 20;

// Ages of digital consent by country; "default" covers the rest.
constexpr const char* kDefaultCountryTable = R"({
  "countries": [
    {"id": "default", "type": "consent", "age": "16"},
    {"id": "us", "type": "ccpa", "age": "13", "overAge": "16"},
    {"id": "ca", "type": "coppa", "age": "13"},
    {"id": "au", "type": "coppa", "age": "13"},
    {"id": "br", "type": "coppa", "age": "13"},
    {"id": "jp", "type": "coppa", "age": "13"},
    {"id": "kr", "type": "coppa", "age": "14"},
    {"id": "gb", "type": "consent", "age": "13"},
    {"id": "be", "type": "consent", "age": "13"},
    {"id": "dk", "type": "consent", "age": "13"},
    {"id": "fi", "type": "consent", "age": "13"},
    {"id": "pt", "type": "consent", "age": "13"},
    {"id": "se", "type": "consent", "age": "13"},
    {"id": "at", "type": "consent", "age": "14"},
    {"id": "es", "type": "consent", "age": "14"},
    {"id": "it", "type": "consent", "age": "14"},
    {"id": "fr", "type": "consent", "age": "15"},
    {"id": "cz", "type": "consent", "age": "15"},
    {"id": "de", "type": "consent", "age": "16"},
    {"id": "ie", "type": "consent", "age": "16"},
    {"id": "nl", "type": "consent", "age": "16"},
    {"id": "pl", "type": "consent", "age": "16"}
  ]
}
)";

}  // namespace

std::string Content::WriteMissingDefaults(const std::string& productName) const {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // A folder that already exists is no error, so this can run on every start.
  if (ec) return "cannot create " + folder_.string() + ": " + ec.message();
  // The product name goes into the game configuration and the article when they are first written;
  // a later change of name does not reach files already there.
  const std::vector<std::pair<const char*, std::string>> defaults = {
      {kGameConfig, R"({"RESPONSE": [{"country": "kr", "age": "14", "upper": "", "lower": ""}],)"
                    R"( "configuration": {"uselocalname": "1", "name": ")" +
                        productName +
                        R"(", "enableadvancedcontrolsetting": "1"}})"
                        "\n"},
      // No device presets: the app keeps its own defaults for every pad.
      {kControllerMapping, "{\"Android\": {}}\n"},
      {kLegalIndex, "{\"L\": 1, \"C\": 2}\n"},
      {kCountryRegulation, kDefaultCountryTable},
      {kLatestArticle, R"({"id": 1, "title": "Welcome to )" + productName +
                           R"(", "date": "01/12/2026 09:00:00", "url": "/web/news.html"})"
                           "\n"},
  };
  for (const auto& [name, text] : defaults) {
    const auto path = folder_ / name;
    // An existing file is kept whatever it holds, even when empty, so edits survive.
    if (std::filesystem::exists(path)) continue;
    // Stops at the first failure. Files written before it stay, and a later call skips them and
    // goes on with the rest.
    if (auto error = WriteFileAtomically(path, text); !error.empty()) return error;
  }
  return {};
}

std::optional<std::string> Content::Read(const std::string& name) const {
  std::string text;
  // Missing, unreadable and too long look the same to the caller, while an empty file gives an
  // empty text.
  if (!ReadWholeFile(folder_ / name, kMaxDocumentBytes, text)) return std::nullopt;
  return text;
}

}  // namespace Services
