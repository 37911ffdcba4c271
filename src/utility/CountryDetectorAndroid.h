// The device's country and language as the region plugin reports them, and the coarse-location
// permission plugin. Callers lower-case the country before comparing it. Main thread only.
#pragma once

#include <string>

namespace Utility {

class CountryDetectorAndroid {
 public:
  static constexpr const char* kRegionCollector =
      "net.tavoly.regioncollector.DeviceRegionCollector";
  static constexpr const char* kLocationAccess = "net.tavoly.regioncollector.LocationAccessGranter";

  // Empty when the plugin cannot answer (the failure is logged).
  [[nodiscard]] static std::string GetCountryCode();
  [[nodiscard]] static std::string GetLanguage();
  // False when the plugin cannot answer.
  [[nodiscard]] static bool IsCoarseLocationGranted();
  static void ShowRequestLocationDialog();

  // Answers the plugin may deliver.
  static void OnLocationPermissionGranted();
  static void OnLocationPermissionDenied();
};

}  // namespace Utility
