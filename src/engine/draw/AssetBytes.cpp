/*
 * Looks for a resource in one place at a time: the installed reader if there is one, else files
 * under the folder that TW_ASSETS names. A miss in the reader does not go on to the folder. Both
 * ways end in an empty optional on failure, which AssetBytes turns into at most one log entry per
 * path.
 */
#include "engine/draw/AssetBytes.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace tw::engine {
namespace {

const platform::Resources* gResources = nullptr;

std::optional<std::vector<uint8_t>> ReadFromEnvFolder(std::string_view path) {
  if (!platform::CheckResourcePath(path).ok()) return std::nullopt;
  const char* root = std::getenv("TW_ASSETS");
  if (!root || !*root) return std::nullopt;
  std::string base = std::string(root) + "/" + std::string(path);
  // The path comes without its extension, so each known one is tried in list order and the first
  // file that opens wins.
  for (std::string_view ext : platform::kResourceExtensions) {
    std::ifstream in(base + std::string(ext), std::ios::binary);
    if (!in) continue;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  return std::nullopt;
}

}  // namespace

void SetAssetResources(const platform::Resources* resources) { gResources = resources; }

std::optional<std::vector<uint8_t>> AssetBytes(std::string_view path, bool logMissing) {
  std::optional<std::vector<uint8_t>> bytes;
  if (gResources) {
    auto read = gResources->Read(path);
    if (read.ok()) bytes = std::move(read.value());
  } else {
    bytes = ReadFromEnvFolder(path);
  }
  if (!bytes && logMissing) LogDrawProblemOnce("missing resource " + std::string(path));
  return bytes;
}

void LogDrawProblemOnce(std::string_view text) {
  static std::set<std::string, std::less<>> seen;
  if (seen.contains(text)) return;
  seen.emplace(text);
  platform::Log(platform::LogLevel::Warning, "Draw", text);
}

}  // namespace tw::engine
