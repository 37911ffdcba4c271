// The age rules: the limits in force for the device's country (published when a country-regulation
// document is applied), the age type of a player against them, and the two availability flags
// that an entered age sets. Main thread only.
#pragma once

#include <cstdint>

#include "frame/GameConfigs.h"

namespace tw {

class AgeGatePolicy {
 public:
  static inline int32_t REQUIRED_AGE = 4;
  static inline int32_t MAX_AGE = 200;
  static inline int32_t RESTRICTED_AGE_UNDERAGE = 13;
  static inline int32_t RESTRICTED_AGE_OVERAGE = 13;
  static inline int32_t ADS_AGE = 13;
  static inline int32_t PUSHNOTIFICATIONS_AGE = 13;
  static inline int32_t SOCIALNETWORKS_AGE = 13;
  static inline int32_t STANDARD_AGE = 13;
  static inline int32_t EMAIL_COLLECTION_AGE = 13;
  static constexpr const char* key_pushnotifications_available = "key_pushnotifications_available";
  static constexpr const char* key_socialnetworks_available = "key_socialnetworks_available";
  static constexpr const char* key_ads_available = "key_ads_available";

  // Over-age at or above the upper limit, and while no age has been entered (a negative age);
  // mid-age at or above the lower limit; under-age below it.
  [[nodiscard]] static GameConfigs::TYPE_AGE AgeTypeOf(int32_t age) {
    if (age < 0 || age >= RESTRICTED_AGE_OVERAGE) return GameConfigs::TYPE_AGE::overage;
    if (age >= RESTRICTED_AGE_UNDERAGE) return GameConfigs::TYPE_AGE::midage;
    return GameConfigs::TYPE_AGE::underage;
  }

  // False above MAX_AGE (nothing is stored); otherwise sets the flags for the age.
  static bool IsValidAge(int32_t age);
  // Age -1: both flags on; otherwise each by its age limit.
  static void SetUserPolicyByAge(int32_t age);

  [[nodiscard]] static bool IsSocialNetworksAvailable();
  static void SetIsSocialNetworksAvailable(bool available);
  // Stored for the age; no decision reads it.
  [[nodiscard]] static bool IsAdsAvailable();
  static void SetIsAdsAvailable(bool available);
};

}  // namespace tw
