// The save flow of the save/load dialog: connectivity and sign-in, the overwrite question, then
// the save through the account manager behind a "saving" wait. Outcomes go to the completion
// callback unchanged. Main thread only.
#pragma once

#include <string>

#include "emulation/DataGameFlow.h"
#include "engine/core/Lifetime.h"

namespace tw {

class DialogLoading;

class SaveDataGameFlow : public DataGameFlow {
 public:
  enum class SaveGameFlow {
    NONE = 0,
    START_SAVE = 1,
    CHECKING_SIGNIN = 2,
    CHECKING_SHOW_ADS = 3,
    SHOW_ADS = 4,
    SAVE = 5,
    FORCE_SAVE = 6
  };

  SaveDataGameFlow();
  ~SaveDataGameFlow() override;

  void OnStartFlow(int32_t index) override;
  void OnResetFlow() override;
  void UpdateFlow() override;

  void Validate(const std::string& data);
  void AskForSaveConfirmation(const std::string& data);
  void ShowAdBeforeSavingGame(const std::string& data);
  void Save();
  void _OnSaveCompleted(bool status);

  [[nodiscard]] SaveGameFlow Requested() const { return saveGameFlow; }

 private:
  SaveGameFlow saveGameFlow = SaveGameFlow::NONE;
  engine::Ref<DialogLoading> dialogLoading;
};

}  // namespace tw
