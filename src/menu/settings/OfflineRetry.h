// "Offline, so offer a retry" for the settings screens: the no-internet dialog (or its
// sign-in-required form) whose "try again" checks the connection again and then runs `handler`
// with the outcome. Main thread only.
#pragma once

#include <functional>

#include "frame/CustomData.h"

namespace tw {

void OfferConnectionRetry(std::function<void(bool)> handler, bool signInRequired = false,
                          const CustomData& customData = std::nullopt);

}  // namespace tw
