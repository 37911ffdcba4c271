// Sign-in state, the player's age and the cloud copy of the save slots. What the frame needs of
// it so far: the device's country code. Main thread only.
#pragma once

#include <string>

#include "frame/CindralSingleton.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

class AccountManager : public CindralSingleton<AccountManager> {
 public:
  [[nodiscard]] static std::string Country() {
    return Utility::MyLocalizationManager::CountryCode();
  }
};

}  // namespace tw
