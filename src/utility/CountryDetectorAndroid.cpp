/*
 * Asks the Android plugins through the bridge held by MyDevice and turns their loosely typed
 * answers into plain C++ values. Call reports a missing device or bridge as a failed result, so
 * the methods built on it handle that like a failed plugin call. The text getters share CallText,
 * while the permission check unpacks its bool itself. No answer is stored here: each query goes to
 * the plugin again, and the two permission callbacks only write to the log.
 */
#include "utility/CountryDetectorAndroid.h"

#include "platform/Log.h"
#include "utility/MyDevice.h"

namespace Utility {

namespace {

using tw::platform::PluginValue;

tw::platform::Result<PluginValue> Call(const char* className, const char* method) {
  auto* device = MyDevice::Get();
  if (!device || !device->plugins) return tw::platform::Fail("no plugin bridge");
  return device->plugins->CallStatic(className, method, {});
}

std::string CallText(const char* className, const char* method) {
  auto result = Call(className, method);
  // Success is tested before the value is read, and the type before std::get, which would throw on
  // a mismatch.
  if (result && std::holds_alternative<std::string>(*result)) return std::get<std::string>(*result);
  tw::platform::Log(tw::platform::LogLevel::Warning, "PERMISSION",
                    std::string(method) +
                        " gave no text: " + (result ? std::string("wrong type") : result.error()));
  return {};
}

}  // namespace

std::string CountryDetectorAndroid::GetCountryCode() {
  return CallText(kRegionCollector, "getDeviceCountry");
}

std::string CountryDetectorAndroid::GetLanguage() {
  return CallText(kRegionCollector, "getDeviceLanguage");
}

bool CountryDetectorAndroid::IsCoarseLocationGranted() {
  auto result = Call(kLocationAccess, "IsCoarseLocationPermissionGranted");
  if (result && std::holds_alternative<bool>(*result)) return std::get<bool>(*result);
  tw::platform::Log(tw::platform::LogLevel::Warning, "PERMISSION",
                    "location permission unknown: " + (result ? "wrong type" : result.error()));
  // Refused and unknown look the same to the caller; only the log tells them apart.
  return false;
}

void CountryDetectorAndroid::ShowRequestLocationDialog() {
  // A returned value is ignored; only a failed call is logged.
  auto result = Call(kLocationAccess, "DisplayRequestPermissionDialog");
  if (!result)
    tw::platform::Log(tw::platform::LogLevel::Warning, "PERMISSION",
                      "cannot ask for the location: " + result.error());
}

void CountryDetectorAndroid::OnLocationPermissionGranted() {
  tw::platform::Log(tw::platform::LogLevel::Info, "PERMISSION", "location permission granted");
}

void CountryDetectorAndroid::OnLocationPermissionDenied() {
  tw::platform::Log(tw::platform::LogLevel::Info, "PERMISSION", "location permission denied");
}

}  // namespace Utility
