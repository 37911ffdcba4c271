/*
 * Turns an entered age into two stored flags, for social networks and for ads, and reads them back
 * from MySettings.
 */
#include "engagement/AgeGatePolicy.h"

#include "utility/MySettings.h"

namespace tw {

namespace {

bool Flag(const char* key, int32_t fallback) {
  return Utility::MySettings::GetInt(key, fallback) > 0;
}

void SetFlag(const char* key, bool on) { Utility::MySettings::SetInt(key, on ? 1 : 0); }

}  // namespace

bool AgeGatePolicy::IsValidAge(int32_t age) {
  if (age > MAX_AGE) return false;
  SetUserPolicyByAge(age);
  return true;
}

void AgeGatePolicy::SetUserPolicyByAge(int32_t age) {
  if (age == -1) {
    SetIsSocialNetworksAvailable(true);
    SetIsAdsAvailable(true);
    return;
  }
  // The limits are inclusive: with both at 13, age 12 clears both flags and age 13 sets both.
  SetIsSocialNetworksAvailable(age >= SOCIALNETWORKS_AGE);
  SetIsAdsAvailable(age >= ADS_AGE);
}

// Until something is stored, social networks read as unavailable, while ads read as available.
bool AgeGatePolicy::IsSocialNetworksAvailable() { return Flag(key_socialnetworks_available, 0); }
void AgeGatePolicy::SetIsSocialNetworksAvailable(bool available) {
  SetFlag(key_socialnetworks_available, available);
}
bool AgeGatePolicy::IsAdsAvailable() { return Flag(key_ads_available, 1); }
void AgeGatePolicy::SetIsAdsAvailable(bool available) { SetFlag(key_ads_available, available); }

}  // namespace tw
