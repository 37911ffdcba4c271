// The theme showcase: one screen with a sample dialog made only of the layout helpers (title,
// body text, icon buttons in each state, settings rows, a text field, a scroll list of save slots,
// the logo), for looking at the art and for checks that every control stays on screen from 4:3
// to 21:9. It installs a small English string table as the localizer. Main thread only.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace tw::engine {

class Scene;

// The sample dialog's handlers; each remembers what it was last told, so wiring can be checked.
class ThemeShowcase : public Component {
 public:
  void OnResumeClicked() { lastAction = "Resume"; }
  void OnSaveClicked() { lastAction = "Save"; }
  void OnLoadClicked() { lastAction = "Load"; }
  void OnOptionsClicked() { lastAction = "Options"; }
  void OnPlayClicked() { lastAction = "Play"; }
  void OnBackClicked() { lastAction = "Back"; }
  void OnDeleteClicked() { lastAction = "Delete"; }
  void OnCloseClicked() { lastAction = "Close"; }
  void OnSlotClicked() { lastAction = "Slot"; }
  void OnSoundChanged(bool on) { lastAction = on ? "Sound on" : "Sound off"; }
  void OnVolumeChanged(float value) { lastAction = "Volume " + std::to_string(value); }
  void OnFilterChanged(int index) { lastAction = "Filter " + std::to_string(index); }
  void OnNameChanged(const std::string& name) { lastAction = "Name " + name; }

  std::string lastAction;
};

// Builds "Canvas" (backdrop and the dialog "Showcase") and "EventSystem" into `scene`.
void BuildThemeShowcase(Scene& scene);

}  // namespace tw::engine
