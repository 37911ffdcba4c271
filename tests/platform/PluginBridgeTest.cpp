/*
 * Calls a DesktopPluginBridge by class and method name and checks three things: the answer, the
 * side effect and the wording of a failure. The fixture owns the locale, the certificate store and
 * the list of rumbles, and MakeBridge wires a new bridge to them, so whatever a call does through
 * the bridge can be read back from the fixture. The last test goes the other way, delivering text
 * messages to handlers registered under an object and method name.
 */
#include "platform/desktop/DesktopPluginBridge.h"

#include <gtest/gtest.h>

namespace tw::platform::desktop {
namespace {

class FixedLocale final : public Locale {
 public:
  std::string Language() const override { return "fr"; }
  std::string Country() const override { return "FR"; }
};

class Plugins : public ::testing::Test {
 protected:
  DesktopPluginBridge MakeBridge() {
    PluginBridgeOptions options;
    options.httpsHelperClass = "test.HttpsHelper";
    // The lambda holds a pointer to the fixture. That is fine because each bridge is a local of a
    // test body and so dies before the fixture's members do.
    options.rumble = [this](uint16_t strength, uint32_t ms) { rumbles.emplace_back(strength, ms); };
    return DesktopPluginBridge(locale, certificates, std::move(options));
  }
  FixedLocale locale;
  CertificateStore certificates;
  std::vector<std::pair<uint16_t, uint32_t>> rumbles;
};

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST_F(Plugins, KnownClassesAnswer) {
  DesktopPluginBridge bridge = MakeBridge();
  // The handle is kept because grantPermission below takes it as its first argument; a default
  // ObjectHandle stands for no object.
  const ObjectHandle activity = bridge.CurrentActivity();
  EXPECT_NE(activity, ObjectHandle{});

  struct Case {
    std::string_view className;
    std::string_view method;
    std::vector<PluginValue> args;
    PluginValue answer;
  };
  // An empty answer is a default PluginValue, which is what methods without a result give. The
  // order of the two Vibrate rows matters, since the rumbles are compared as a sequence.
  const Case cases[] = {
      {kRegionCollectorClass, "getDeviceCountry", {}, std::string("FR")},
      {kRegionCollectorClass, "getDeviceLanguage", {}, std::string("fr")},
      {kLocationAccessGranterClass, "IsCoarseLocationPermissionGranted", {}, true},
      {kLocationAccessGranterClass, "DisplayRequestPermissionDialog", {}, {}},
      {kLocationGranterClass, "isCoarseLocationPermissionGranted", {int32_t{1}}, true},
      {kLocationGranterClass, "grantPermission", {activity, int32_t{1}}, {}},
      {kVibratorClass, "Vibrate", {int64_t{10}, int32_t{-1}}, {}},
      {kVibratorClass, "Vibrate", {int64_t{20}, int32_t{128}}, {}},
      {"test.HttpsHelper", "addCertificate", {Bytes("-----BEGIN CERTIFICATE-----A")}, {}},
      {"test.HttpsHelper", "trustOnly", {Bytes("-----BEGIN CERTIFICATE-----B")}, {}},
  };
  for (const Case& c : cases) {
    auto answer = bridge.CallStatic(c.className, c.method, c.args);
    ASSERT_TRUE(answer.ok()) << c.method << ": " << answer.error();
    EXPECT_EQ(*answer, c.answer) << c.method;
  }
  using Rumbles = std::vector<std::pair<uint16_t, uint32_t>>;
  // Amplitude -1 comes out as full strength, 65535. Others are scaled by 257, so 128 gives 32896,
  // and 255 * 257 = 65535 makes the byte range end exactly at the 16-bit maximum.
  EXPECT_EQ(rumbles, (Rumbles{{65535, 10}, {128 * 257, 20}}));
  // Whole lists are compared, so this also proves that addCertificate and trustOnly do not spill
  // into each other's list.
  EXPECT_EQ(certificates.Extra(), std::vector<std::string>{"-----BEGIN CERTIFICATE-----A"});
  EXPECT_EQ(certificates.Exclusive(), std::vector<std::string>{"-----BEGIN CERTIFICATE-----B"});
}

TEST_F(Plugins, UnknownOrMisusedCallsFailWithAReason) {
  DesktopPluginBridge bridge = MakeBridge();
  struct Case {
    std::string_view className;
    std::string_view method;
    std::vector<PluginValue> args;
    std::string_view reason;
  };
  // Arguments are matched by exact type with no widening: an int32_t 10 is refused where a long is
  // expected. The rows with amplitude 256, duration -5 and handle 99 have the right types and must
  // fail on their values instead.
  const Case cases[] = {
      {"net.example.Missing", "run", {}, "no plugin class net.example.Missing"},
      {kVibratorClass, "Buzz", {}, "has no static method Buzz"},
      {kVibratorClass,
       "Vibrate",
       {int32_t{10}, int32_t{-1}},
       "expects (long, int), given (int, int)"},
      {kVibratorClass, "Vibrate", {int64_t{10}}, "expects (long, int), given (long)"},
      {kVibratorClass, "Vibrate", {int64_t{10}, int32_t{256}}, "amplitude"},
      {kVibratorClass, "Vibrate", {int64_t{-5}, int32_t{1}}, "less than 0"},
      {kRegionCollectorClass, "getDeviceCountry", {std::string("x")}, "expects ()"},
      {kLocationGranterClass, "grantPermission", {ObjectHandle{99}, int32_t{1}}, "activity"},
      {"test.HttpsHelper", "addCertificate", {std::string("text")}, "expects (byte[])"},
  };
  for (const Case& c : cases) {
    auto answer = bridge.CallStatic(c.className, c.method, c.args);
    ASSERT_FALSE(answer.ok()) << c.method;
    // Only a part of the message is compared, so the text around the reason may change freely.
    EXPECT_NE(answer.error().find(c.reason), std::string::npos) << answer.error();
  }
  // A refused call must leave no trace: the rows with a bad amplitude or duration name a real
  // method with matching types, yet nothing may have rumbled.
  EXPECT_TRUE(rumbles.empty());
  EXPECT_TRUE(certificates.Extra().empty());
}

TEST_F(Plugins, MessagesReachTheirHandlerUntilItIsRemoved) {
  DesktopPluginBridge bridge = MakeBridge();
  std::vector<std::string> received;
  bridge.RegisterMessageHandler("CindralGameCore", "permissionRequestCallbackInternal",
                                [&](std::string_view text) { received.emplace_back(text); });
  ASSERT_TRUE(bridge
                  .DeliverMessage("CindralGameCore", "permissionRequestCallbackInternal",
                                  "PERMISSION_GRANTED")
                  .ok());
  // Both names have to match: the right object with another method fails, and so does the right
  // method on another object.
  EXPECT_FALSE(bridge.DeliverMessage("CindralGameCore", "otherMethod", "x").ok());
  EXPECT_FALSE(bridge.DeliverMessage("Other", "permissionRequestCallbackInternal", "x").ok());

  // A handler that removes itself while it runs.
  bridge.RegisterMessageHandler("Once", "Go", [&](std::string_view text) {
    // The text is stored before the handler unregisters itself, so nothing captured is used after
    // the removal. The delivery in progress must still report success; only the next one fails.
    received.emplace_back(text);
    bridge.UnregisterMessageHandler("Once", "Go");
  });
  ASSERT_TRUE(bridge.DeliverMessage("Once", "Go", "first").ok());
  EXPECT_FALSE(bridge.DeliverMessage("Once", "Go", "second").ok());
  EXPECT_EQ(received, (std::vector<std::string>{"PERMISSION_GRANTED", "first"}));
}

}  // namespace
}  // namespace tw::platform::desktop
