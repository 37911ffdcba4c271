/*
 * Names a value's type by its variant index, so kNames must follow the order of PluginValue's
 * alternatives.
 */
#include "platform/PluginBridge.h"

namespace tw::platform {

std::string_view PluginTypeName(const PluginValue& value) {
  static constexpr std::string_view kNames[] = {"void",   "boolean", "int",    "long",  "float",
                                                "double", "String",  "byte[]", "Object"};
  return kNames[value.index()];
}

}  // namespace tw::platform
