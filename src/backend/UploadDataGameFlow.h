// The save/load dialog's third flow: uploads the offline save (slot -1) into the cloud cell of
// the slot the player picks, asking first when that slot already holds a save. Main thread only.
#pragma once

#include "emulation/DataGameFlow.h"

namespace tw {

class UploadDataGameFlow : public DataGameFlow {
 public:
  enum class UploadGameFlow { NONE = 0, START_UPLOAD = 1, CHECKING_FILE_EXIST = 2, UPLOAD = 3 };

  void OnStartFlow(int32_t index) override;
  void UpdateFlow() override;

  [[nodiscard]] UploadGameFlow State() const { return uploadGameFlow; }

 private:
  void CheckFileExist();
  void Upload();
  void OnUploadCompleted(bool status);

  UploadGameFlow uploadGameFlow = UploadGameFlow::NONE;
};

}  // namespace tw
