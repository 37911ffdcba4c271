// The gamepad profiles: per device name, which control feeds each of the eight slots A, B, X, Y,
// L1, L2, R1, R2 and whether the vertical axis is inverted. A device seen for the first time gets
// a profile from the presets ("updated_controller_mapping.txt" in the settings folder, else the
// packaged "Configs/controller_mapping") matched by its name, or the fixed defaults.
// The list is saved to and loaded from "controller.txt" in the data folder. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace tw {

class ControllerConfig {
 public:
  class GameController {
   public:
    GameController() = default;
    explicit GameController(std::string name) : Name(std::move(name)) {}
    explicit GameController(const nlohmann::ordered_json& jsonData) { LoadJSON(jsonData); }

    // Members present replace the fields; a slot is a number or a text "number,label" (the label
    // goes into the label table). A value that is no number leaves its slot as it was.
    void LoadJSON(const nlohmann::ordered_json& jsonData);
    [[nodiscard]] nlohmann::ordered_json SaveJSON() const;

    std::string Name;
    int32_t A = 0, B = 0, C = 0, X = 0, Y = 0, Z = 0, L1 = 0, L2 = 0, R1 = 0, R2 = 0;
    bool IsReverseY = false;
  };

  static constexpr const char* kNoDevice = "non-device";
  static constexpr const char* kPackagedPresets = "Configs/controller_mapping";

  ControllerConfig();
  ~ControllerConfig();

  // The account manager's store; none while there is no account manager.
  [[nodiscard]] static ControllerConfig* Instance();
  [[nodiscard]] static std::string FILE_PATH();
  [[nodiscard]] static std::string UpdatedPresetsPath();

  [[nodiscard]] const std::string& CurrentControllerName() const { return mCurrentControllerName; }
  [[nodiscard]] GameController& CurrentController();
  void SetController(const std::string& deviceName);
  [[nodiscard]] GameController* GetController(const std::string& deviceName);
  [[nodiscard]] GameController _GetControllerDefaultSetting(const std::string& deviceName);
  [[nodiscard]] const std::vector<std::unique_ptr<GameController>>& List() const {
    return mListController;
  }

  [[nodiscard]] nlohmann::ordered_json SaveJSON() const;
  // Nothing for a value that is not an object.
  void LoadJSON(const nlohmann::ordered_json& data);

 private:
  void LoadPresets();

  std::string mCurrentControllerName = kNoDevice;
  std::vector<std::unique_ptr<GameController>> mListController;
  std::unique_ptr<nlohmann::ordered_json> mControllerData;  // the presets' "Android" section
  bool presetsRead_ = false;
  GameController* mCurrentController = nullptr;
};

}  // namespace tw
