// The load flow of the save/load dialog: connectivity and sign-in, then the play scene starts
// with the slot's state. It reports nothing back. Main thread only.
#pragma once

#include <string>

#include "emulation/DataGameFlow.h"

namespace tw {

class LoadDataGameFlow : public DataGameFlow {
 public:
  enum class LoadGameFlow {
    NONE = 0,
    START_LOAD = 1,
    CHECKING_SIGNIN = 2,
    SHOW_ADS = 3,
    LOAD = 4,
    FORCE_LOAD = 5
  };

  void OnStartFlow(int32_t index) override;
  void OnResetFlow() override;
  void UpdateFlow() override;

  void Validate(const std::string& data);
  void ContinueSavedGame(const std::string& data);

  [[nodiscard]] LoadGameFlow Current() const { return currentGameFlow; }
  [[nodiscard]] LoadGameFlow Requested() const { return loadGameFlow; }

 private:
  // "Try again" of the offline dialog: every press retries.
  void OnTryAgain(const std::string& data);

  LoadGameFlow currentGameFlow = LoadGameFlow::NONE;
  LoadGameFlow loadGameFlow = LoadGameFlow::NONE;
};

}  // namespace tw
