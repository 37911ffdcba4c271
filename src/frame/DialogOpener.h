// Opens dialogs from their registered templates: builds a fresh copy of the template, asks its
// dialog to open, and hands it back. It refuses (none, nothing built) while there is no scene
// controller, no current scene, or the current scene has not finished loading, which is the
// second after every scene load. The factory of GameManager and every screen open through the
// opener of the current scene. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "frame/CustomData.h"

namespace tw {

class BaseGameDialog;

class DialogOpener : public engine::Component {
 public:
  // The template to open by name (a scene setting, or set by the two-argument call).
  std::string dialogTemplate;
  CustomData dialogData;

  virtual BaseGameDialog* OpenDialog();
  virtual BaseGameDialog* OpenDialog(std::string_view customTemplate, const CustomData& customData);
};

}  // namespace tw
