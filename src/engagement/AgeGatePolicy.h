// The age limits in force for the device's country, published when a country-regulation document
// is applied, and the age type of a player against them. Main thread only.
#pragma once

#include <cstdint>

#include "frame/GameConfigs.h"

namespace tw {

class AgeGatePolicy {
 public:
  static inline int32_t RESTRICTED_AGE_UNDERAGE = 0;
  static inline int32_t RESTRICTED_AGE_OVERAGE = 0;

  // Over-age at or above the upper limit, and while no age has been entered (a negative age);
  // mid-age at or above the lower limit; under-age below it.
  [[nodiscard]] static GameConfigs::TYPE_AGE AgeTypeOf(int32_t age) {
    if (age < 0 || age >= RESTRICTED_AGE_OVERAGE) return GameConfigs::TYPE_AGE::overage;
    if (age >= RESTRICTED_AGE_UNDERAGE) return GameConfigs::TYPE_AGE::midage;
    return GameConfigs::TYPE_AGE::underage;
  }
};

}  // namespace tw
