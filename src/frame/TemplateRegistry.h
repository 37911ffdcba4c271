// The dialog templates by name. A template is a function that builds a dialog's object tree
// under an empty root and puts the dialog's BaseGameDialog component on that root. The dialog
// opener builds from here, and the test that checks every template in every language walks it,
// so a template joins both by being registered. A few placements that are no dialogs are
// registered too, for that check; the opener refuses to open them. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace tw {

using TemplateBuilder = std::function<engine::Object&(engine::Object& root)>;

class TemplateRegistry {
 public:
  // Replaces a template of the same name.
  static void Register(std::string name, TemplateBuilder builder);
  // None for a name that is not registered.
  [[nodiscard]] static const TemplateBuilder* Find(std::string_view name);
  [[nodiscard]] static std::vector<std::string> Names();

 private:
  static std::map<std::string, TemplateBuilder, std::less<>>& Table();
};

// The generic dialogs of the frame: "Dialog2Buttons", "Dialog2Options", "DialogConfirmation"
// and "DialogLoading". Registering twice is harmless.
void RegisterFrameTemplates();

}  // namespace tw
