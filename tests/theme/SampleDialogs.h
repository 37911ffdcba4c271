// Sample dialogs in the shapes the app's screens take (pause menu, confirmation, age gate with its
// number pad, save slots, a wait with a cancel button), built only from the layout helpers, so that
// the showcase program can draw them and the layout test can hold them to the screen. Main thread
// only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace tw::engine {
class Scene;
}

namespace tw::test {

// Every sample's handlers; each remembers what it was last told.
class SampleDialog : public engine::Component {
 public:
  void OnResumeClicked() { lastAction = "Resume"; }
  void OnSaveClicked() { lastAction = "Save"; }
  void OnOptionsClicked() { lastAction = "Options"; }
  void OnShareClicked() { lastAction = "Share"; }
  void OnMainClicked() { lastAction = "MainMenu"; }
  void OnCloseClicked() { lastAction = "Close"; }
  void OnYesClicked() { lastAction = "Yes"; }
  void OnNoClicked() { lastAction = "No"; }
  void OnDigit(int digit) { lastAction = "Digit " + std::to_string(digit); }
  void OnDeleteClicked() { lastAction = "Delete"; }
  void OnOkClicked() { lastAction = "OK"; }
  void OnSlotPressed(int index) { lastAction = "Slot " + std::to_string(index); }
  void OnTabSelected(int index) { lastAction = "Tab " + std::to_string(index); }
  void OnDontAskChanged(bool on) { lastAction = on ? "Don't ask" : "Ask"; }
  void OnCancelClicked() { lastAction = "Cancel"; }

  std::string lastAction;
};

// "pause", "confirm", "agegate", "saves", "loading".
const std::vector<std::string>& SampleNames();
// Builds "Canvas" (backdrop and the sample under "Dialog") and "EventSystem"; installs the
// samples' English strings as the localizer. False for an unknown name.
bool BuildSampleScene(engine::Scene& scene, std::string_view sample);

}  // namespace tw::test
