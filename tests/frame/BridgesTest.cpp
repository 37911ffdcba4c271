/*
 * Checks the static platform calls for certificates, permissions, language and country, first
 * against a fake device and then with none present. Permission answers travel the other way, as a
 * plugin message that ends in a callback.
 */
#include <gtest/gtest.h>

#include "frame/AndroidHttpsHelper.h"
#include "frame/AndroidPermissionGranter.h"
#include "utility/CountryDetectorAndroid.h"
#include "utility/FakeDevice.h"

namespace {

TEST(PlatformBridges, CertificatesAndPermissionsReachThePlugins) {
  tw::test::FakeDevice device;
  ASSERT_TRUE(tw::AndroidHttpsHelper::AddCertificate("-----BEGIN CERTIFICATE-----").ok());
  EXPECT_EQ(device.device().certificates->Extra().size(), 1u);
  EXPECT_FALSE(tw::AndroidHttpsHelper::AddCertificate("caf\xC3\xA9").ok());  // not ASCII

  using Granter = tw::AndroidPermissionGranter;
  auto granted = Granter::IsPermissionGranted(Granter::Permission::ACCESS_COARSE_LOCATION);
  ASSERT_TRUE(granted.ok()) << granted.error();
  // No setup call comes before this; the granter is ready after the first query.
  EXPECT_TRUE(Granter::initialized());
  EXPECT_TRUE(Granter::GrantPermission(Granter::Permission::ACCESS_COARSE_LOCATION).ok());

  std::string answer;
  Granter::PermissionRequestCallback = [&](std::string_view m) { answer = m; };
  ASSERT_TRUE(device.device()
                  .plugins
                  ->DeliverMessage(Granter::VAZIVA_PERMISSION_GRANTER,
                                   "permissionRequestCallbackInternal", Granter::PERMISSION_GRANTED)
                  .ok());
  EXPECT_EQ(answer, Granter::PERMISSION_GRANTED);
  // The callback is static and holds a reference to the local answer, so it must be cleared before
  // the test returns.
  Granter::PermissionRequestCallback = nullptr;

  EXPECT_TRUE(Utility::CountryDetectorAndroid::IsCoarseLocationGranted());
  EXPECT_EQ(Utility::CountryDetectorAndroid::GetLanguage(), "en");
}

TEST(PlatformBridges, WithoutADeviceTheCallsAreHarmless) {
  // With no device, trusting a certificate still reports success, while the queries give an empty
  // code and false.
  EXPECT_TRUE(tw::AndroidHttpsHelper::TrustOnly("pem").ok());
  EXPECT_EQ(Utility::CountryDetectorAndroid::GetCountryCode(), "");
  EXPECT_FALSE(Utility::CountryDetectorAndroid::IsCoarseLocationGranted());
}

}  // namespace
