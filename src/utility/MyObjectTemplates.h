// Object templates by path, as the pools copy them: a template is a function that builds a
// copy's components and children on an empty, inactive root. Paths are relative to
// FOLDER_TEMPLATES, such as "UI/Coin"; the screens that pool objects register their templates
// before first use. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace Utility {

class MyObjectTemplates {
 public:
  static constexpr const char* FOLDER_TEMPLATES = "ObjectTemplates/";
  using Builder = std::function<void(tw::engine::Object& root)>;

  // Replaces a template of the same path; an empty builder removes it.
  static void Register(std::string path, Builder builder);
  static void Unregister(std::string_view path);
  // None for a path that names no template.
  [[nodiscard]] static const Builder* Find(std::string_view path);
};

}  // namespace Utility
