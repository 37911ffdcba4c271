// The labels of the current gamepad profile's controls and the function mapping the player edits
// in the remap dialog: which gamepad slots ("A" ... "R2") fire which console function ("BTN_A" ...
// "BTN_REWIND"). The mapping lives in the settings folder and falls back to the packaged default
// ("Configs/button_mapping") when there is none or it cannot be read. Main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Result.h"

namespace tw {

class ActiveController {
 public:
  // Control-type number (decimal text) to label; "Name" holds the device of the profile built last.
  static inline std::vector<std::pair<std::string, std::string>> buttonData;
  // Console function to its primary and secondary key names, in stored order.
  static inline std::vector<std::pair<std::string, std::vector<std::string>>> mappingData;
  static inline bool isInMappingMode = false;
  static constexpr const char* kDefaultMapping = "Configs/button_mapping";

  [[nodiscard]] static std::string savedMappingFile();

  // The saved mapping, or the packaged default when `loadDefault`, when none is saved, or when the
  // saved one is not a JSON object of texts. Says when even the default could not be read.
  [[nodiscard]] static platform::Status LoadMappingData(bool loadDefault);
  [[nodiscard]] static platform::Status SaveMappingData();

  [[nodiscard]] static std::string GetButtonNameFromID(int id);
  [[nodiscard]] static bool HasButtonName(int id);
  [[nodiscard]] static std::string GetButtonIDFromName(const std::string& name);
  static void AddMappingWithName(int id, const std::string& name);
  // Sets the label stored under `key`, replacing one already there.
  static void SetLabel(const std::string& key, const std::string& label);
  static void PrintControllerMapping();
};

}  // namespace tw
