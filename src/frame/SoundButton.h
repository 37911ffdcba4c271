// The sound button of the settings: the settings dialog itself toggles the sound setting, so
// this does nothing. Main thread only.
#pragma once

#include "engine/core/Component.h"

namespace tw {

class SoundButton : public engine::Component {
 public:
  void ToggleSoundButton() {}
};

}  // namespace tw
