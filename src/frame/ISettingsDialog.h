// What a screen that opens the settings list tells it: the scene behind with its music, and the
// rows to offer (all when absent). The play scene opens the list by template name and reaches it
// through this, as the list itself belongs to the menu. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/EnumCollection.h"
#include "frame/MusicClip.h"

namespace tw {

class BaseGameScene;

class ISettingsDialog {
 public:
  virtual ~ISettingsDialog() = default;
  virtual void Preconfigure(
      BaseGameScene* curGameScene, const MusicClip& curAudioClip, const std::string& dialogTitle,
      const std::optional<std::vector<EnumCollection::SettingsType>>& active) = 0;
  // Reads the stored settings into the labels again (the sign-in button calls it after a change).
  virtual void _Refresh() = 0;
};

}  // namespace tw
