/*
 * Passes links and shared text to the device's services and logs the error of a service that
 * refuses.
 */
#include "frame/PlayerLinks.h"

#include "frame/GameManager.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/Share.h"
#include "utility/MyDevice.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

void ShowPlayerNotice(std::string_view key) {
  // Without a GameManager the notice is dropped silently.
  if (auto* gm = GameManager::instance())
    gm->CreateConfirmationDialog(CustomData{}, Utility::MyLocalizationManager::LoadKey(key), false,
                                 {});
}

bool OpenLinkForPlayer(std::string_view link) {
  auto* device = Utility::MyDevice::Get();
  if (device && device->links && !link.empty()) {
    if (auto opened = device->links->Open(link))
      return true;
    else
      platform::Log(platform::LogLevel::Warning, "LINK", "not opened: " + opened.error());
  }
  // An empty link, a missing device or opener and a failed Open all end here; only the failed Open
  // leaves a log line.
  ShowPlayerNotice("_NOTICE_LINK_NOT_OPENED");
  return false;
}

bool ShareForPlayer(std::string_view text) {
  auto* device = Utility::MyDevice::Get();
  // Stays false without a device or share service, so that case gets the failure notice too.
  bool shared = false;
  if (device && device->share) {
    auto result = device->share->ShareText(text);
    shared = static_cast<bool>(result);
    if (!shared)
      platform::Log(platform::LogLevel::Warning, "SHARE", "not shared: " + result.error());
  }
  ShowPlayerNotice(shared ? "_NOTICE_SHARE_COPIED" : "_NOTICE_SHARE_FAILED");
  return shared;
}

}  // namespace tw
