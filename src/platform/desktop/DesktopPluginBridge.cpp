/*
 * Answers static plugin calls by class and method name, and passes messages to handlers registered
 * by object and method name. The constructor fills classes_ with closures for region, location,
 * vibration and certificates; CallStatic finds one and runs it, and the closure checks its
 * arguments with Unpack before it acts. Messages go through a separate map, handlers_, by way of
 * DeliverMessage. The closures refer to the locale and the certificate store, so both must outlive
 * the bridge.
 */
#include "platform/desktop/DesktopPluginBridge.h"

#include <SDL.h>

#include <limits>
#include <tuple>

#include <fmt/format.h>

// g++ 12 with the address sanitizer sees the inactive members of a moved PluginValue as
// uninitialised; they are never read.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace tw::platform::desktop {
namespace {

// Checks the arguments against a method's signature, the way a plugin bridge would refuse a
// call that names no existing overload.
template <typename... T>
Result<std::tuple<T...>> Unpack(const std::vector<PluginValue>& args, std::string_view signature) {
  const auto refuse = [&] {
    std::string given;
    for (const PluginValue& arg : args)
      given += fmt::format("{}{}", given.empty() ? "" : ", ", PluginTypeName(arg));
    return Fail(fmt::format("expects ({}), given ({})", signature, given));
  };
  // The count is tested first because the lookup below indexes args without a bounds check.
  if (args.size() != sizeof...(T)) return refuse();
  return [&]<size_t... I>(std::index_sequence<I...>)->Result<std::tuple<T...>> {
    // Types must match exactly, with no widening: a method that expects a long refuses an int32_t,
    // even though its value would fit.
    if (!(std::holds_alternative<T>(args[I]) && ...)) return refuse();
    return std::tuple<T...>(std::get<T>(args[I])...);
  }
  (std::index_sequence_for<T...>{});
}

// Copies byte for byte, zero bytes included.
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

void RumbleFirstController(uint16_t strength, uint32_t milliseconds) {
  // Without the controller subsystem there is nothing to look up, and the call does nothing.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // Only a controller the input code has opened; opening one here would keep it open.
    if (SDL_GameController* pad =
            SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) {
      // Both motors get the same strength, and the search ends at the first opened controller,
      // whether or not it can rumble.
      SDL_GameControllerRumble(pad, strength, strength, milliseconds);
      return;
    }
  }
}

DesktopPluginBridge::DesktopPluginBridge(const Locale& locale, CertificateStore& certificates,
                                         PluginBridgeOptions options) {
  // Shared by methods that take no arguments and return nothing; it still refuses a call that
  // passes some.
  const auto none = [](const std::vector<PluginValue>& args) -> Result<PluginValue> {
    if (auto unpacked = Unpack<>(args, ""); !unpacked) return Fail(unpacked.error());
    return PluginValue{};
  };
  const auto granted = [](const std::vector<PluginValue>& args) -> Result<PluginValue> {
    if (auto unpacked = Unpack<>(args, ""); !unpacked) return Fail(unpacked.error());
    return PluginValue{true};
  };

  RegisterStatic(kRegionCollectorClass, "getDeviceCountry",
                 [&locale](const std::vector<PluginValue>& args) -> Result<PluginValue> {
                   if (auto unpacked = Unpack<>(args, ""); !unpacked) return Fail(unpacked.error());
                   // The locale is asked at each call, not once at registration.
                   return PluginValue{locale.Country()};
                 });
  RegisterStatic(kRegionCollectorClass, "getDeviceLanguage",
                 [&locale](const std::vector<PluginValue>& args) -> Result<PluginValue> {
                   if (auto unpacked = Unpack<>(args, ""); !unpacked) return Fail(unpacked.error());
                   return PluginValue{locale.Language()};
                 });

  // A desktop asks no permission for a coarse location: it is always granted.
  RegisterStatic(kLocationAccessGranterClass, "IsCoarseLocationPermissionGranted", granted);
  RegisterStatic(kLocationAccessGranterClass, "DisplayRequestPermissionDialog", none);
  RegisterStatic(kLocationGranterClass, "isCoarseLocationPermissionGranted",
                 [](const std::vector<PluginValue>& args) -> Result<PluginValue> {
                   // The argument is checked for its type alone; its value does not change the
                   // answer.
                   if (auto unpacked = Unpack<int32_t>(args, "int"); !unpacked)
                     return Fail(unpacked.error());
                   return PluginValue{true};
                 });
  RegisterStatic(kLocationGranterClass, "grantPermission",
                 [](const std::vector<PluginValue>& args) -> Result<PluginValue> {
                   auto unpacked = Unpack<ObjectHandle, int32_t>(args, "Object, int");
                   if (!unpacked) return Fail(unpacked.error());
                   // The handle must be the one for the current activity; any other is an error,
                   // while the int is not looked at.
                   if (std::get<0>(*unpacked) != kActivity) return Fail("not the current activity");
                   return PluginValue{};
                 });

  RegisterStatic(kVibratorClass, "Vibrate",
                 [rumble = std::move(options.rumble)](
                     const std::vector<PluginValue>& args) -> Result<PluginValue> {
                   auto unpacked = Unpack<int64_t, int32_t>(args, "long, int");
                   if (!unpacked) return Fail(unpacked.error());
                   const auto [milliseconds, amplitude] = *unpacked;
                   // A length of 0 is accepted and passed on; only negative ones are refused.
                   if (milliseconds < 0) return Fail("a vibration cannot last less than 0 ms");
                   // -1 is the device's default strength; a pad has no better default than full.
                   if (amplitude < -1 || amplitude > 255)
                     return Fail("amplitude must be -1 or 0 to 255");
                   // Multiplying by 257 spreads 0 to 255 evenly over 0 to 65535: 128 becomes 32896
                   // and 255 becomes exactly 65535.
                   const uint16_t strength =
                       static_cast<uint16_t>(amplitude < 0 ? 65535 : amplitude * 257);
                   // Clamped because a plain cast would wrap: 4294967296 ms would turn into 0 and
                   // the pad would stay still.
                   const auto length = static_cast<uint32_t>(
                       std::min<int64_t>(milliseconds, std::numeric_limits<uint32_t>::max()));
                   // Without a rumble function the call still succeeds, so a caller cannot tell
                   // that nothing vibrated.
                   if (rumble) rumble(strength, length);
                   return PluginValue{};
                 });

  // Certificates travel as the ASCII bytes of their PEM text.
  RegisterStatic(options.httpsHelperClass, "addCertificate",
                 [&certificates](const std::vector<PluginValue>& args) -> Result<PluginValue> {
                   auto unpacked = Unpack<std::vector<uint8_t>>(args, "byte[]");
                   if (!unpacked) return Fail(unpacked.error());
                   certificates.Add(Text(std::get<0>(*unpacked)));
                   return PluginValue{};
                 });
  RegisterStatic(options.httpsHelperClass, "trustOnly",
                 [&certificates](const std::vector<PluginValue>& args) -> Result<PluginValue> {
                   auto unpacked = Unpack<std::vector<uint8_t>>(args, "byte[]");
                   if (!unpacked) return Fail(unpacked.error());
                   // Goes through TrustOnly where addCertificate uses Add; the store, not the
                   // bridge, keeps the two kinds apart.
                   certificates.TrustOnly(Text(std::get<0>(*unpacked)));
                   return PluginValue{};
                 });
}

void DesktopPluginBridge::RegisterStatic(std::string_view className, std::string_view method,
                                         StaticMethod call) {
  // The class entry is created with its first method. Registering the same name again replaces the
  // earlier closure, so a later registration can override one made in the constructor.
  auto& methods = classes_[std::string(className)];
  methods.insert_or_assign(std::string(method), std::move(call));
}

Result<PluginValue> DesktopPluginBridge::CallStatic(std::string_view className,
                                                    std::string_view method,
                                                    const std::vector<PluginValue>& args) {
  const auto type = classes_.find(className);
  // A missing class and a missing method give different errors, so the caller sees which name was
  // wrong.
  if (type == classes_.end()) return Fail(fmt::format("no plugin class {}", className));
  const auto call = type->second.find(method);
  if (call == type->second.end())
    return Fail(fmt::format("plugin class {} has no static method {}", className, method));
  auto result = call->second(args);
  // The closures do not know their own names, so these are put in front here: the text reads like
  // "Vibrator.Vibrate expects (long, int), given (int)".
  if (!result) return Fail(fmt::format("{}.{} {}", className, method, result.error()));
  return result;
}

void DesktopPluginBridge::RegisterMessageHandler(std::string_view objectName,
                                                 std::string_view method, MessageHandler handler) {
  // Object and method form one key, "object/method", with one handler each; a second registration
  // replaces the first.
  handlers_.insert_or_assign(fmt::format("{}/{}", objectName, method), std::move(handler));
}

void DesktopPluginBridge::UnregisterMessageHandler(std::string_view objectName,
                                                   std::string_view method) {
  // Removing a handler that was never registered does nothing.
  handlers_.erase(fmt::format("{}/{}", objectName, method));
}

Status DesktopPluginBridge::DeliverMessage(std::string_view objectName, std::string_view method,
                                           std::string_view message) {
  const auto found = handlers_.find(fmt::format("{}/{}", objectName, method));
  // An empty handler counts as none, since calling it would throw.
  if (found == handlers_.end() || !found->second)
    return Fail(fmt::format("nobody listens to {}.{}", objectName, method));
  // A copy, so that a handler may unregister itself while it runs.
  const MessageHandler handler = found->second;
  // Success means that the handler was called; it returns no result that could be passed on.
  handler(message);
  return {};
}

}  // namespace tw::platform::desktop
