// The bridge to the device's plugin classes: static calls on a class by name, opaque handles for
// objects the plugins want back (the current activity), and named message handlers through which
// plugins answer later. Main thread only. A failed call is a Result error, never an exception.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Result.h"

namespace tw::platform {

// An object that lives on the plugin side; 0 is no object.
struct ObjectHandle {
  uint64_t id = 0;
  bool operator==(const ObjectHandle&) const = default;
};

// The argument and return types the bridge carries. int32_t is a plugin's int, int64_t its long;
// std::monostate is a method that returns nothing.
using PluginValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                                 std::vector<uint8_t>, ObjectHandle>;

using MessageHandler = std::function<void(std::string_view message)>;

class PluginBridge {
 public:
  virtual ~PluginBridge() = default;

  virtual Result<PluginValue> CallStatic(std::string_view className, std::string_view method,
                                         const std::vector<PluginValue>& args) = 0;
  virtual ObjectHandle CurrentActivity() const = 0;

  // Plugins answer by naming an object and a method; the handler registered under both receives
  // the text. Registering again replaces the handler.
  virtual void RegisterMessageHandler(std::string_view objectName, std::string_view method,
                                      MessageHandler handler) = 0;
  virtual void UnregisterMessageHandler(std::string_view objectName, std::string_view method) = 0;
  // How the plugin side delivers an answer; fails when nobody listens under that name.
  virtual Status DeliverMessage(std::string_view objectName, std::string_view method,
                                std::string_view message) = 0;
};

// The name of a value's type as a plugin method would declare it ("int", "long", "byte[]"), for
// error messages.
std::string_view PluginTypeName(const PluginValue& value);

}  // namespace tw::platform
