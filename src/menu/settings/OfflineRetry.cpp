/*
 * Stores the caller's handler on the network manager, then opens one of two no-internet dialogs
 * whose retry action goes back through that manager.
 */
#include "menu/settings/OfflineRetry.h"

#include "engine/core/Lifetime.h"
#include "frame/GameManager.h"
#include "frame/NetworkManager.h"

namespace tw {

void OfferConnectionRetry(std::function<void(bool)> handler, bool signInRequired,
                          const CustomData& customData) {
  // Without a game manager there is no dialog to show, so the handler is dropped without being
  // run.
  auto* gm = GameManager::instance();
  if (!gm) return;
  auto* network = NetworkManager::instance();
  if (network) network->onRetryCallback = std::move(handler);
  engine::Ref<NetworkManager> manager(network);
  auto retry = [manager](const std::string& data) {
    // Tested when the retry happens; an empty reference makes it do nothing.
    if (auto* n = manager.get()) n->OnConnectionRetry(data);
  };
  if (signInRequired)
    (void)gm->CreateNoInternetSignInRequiredDialog(retry, nullptr, customData, true);
  else
    (void)gm->CreateNoInternetDialog(CustomData{}, retry, nullptr, true);
}

}  // namespace tw
