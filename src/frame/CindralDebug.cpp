/*
 * Keeps the tag list as one raw text, which is searched but never split into tags.
 */
#include "frame/CindralDebug.h"

#include "utility/MyDevice.h"

namespace tw {

namespace {
std::string& Tags() {
  static std::string tags;
  return tags;
}
}  // namespace

void CindralDebug::Initialise() {
  // Cleared before the early return, so a repeated call that cannot read the resource does not
  // keep the earlier tags.
  Tags().clear();
  auto* device = Utility::MyDevice::Get();
  if (!device || !device->resources) return;
  if (auto bytes = device->resources->Read(kTagsPath)) Tags().assign(bytes->begin(), bytes->end());
}

bool CindralDebug::ignoreUntaggedLogs() { return Tags().find("_*") != std::string::npos; }

const std::string& CindralDebug::tagsList() { return Tags(); }

void CindralDebug::SetTagsList(std::string tags) { Tags() = std::move(tags); }

}  // namespace tw
