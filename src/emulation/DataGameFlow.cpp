#include "emulation/DataGameFlow.h"

#include "emulation/GameSave.h"
#include "frame/BaseGameScene.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"

namespace tw {

void DataGameFlow::Init(CBOnComplete cb) {
  cbOnComplete = std::move(cb);
  GameManager* gm = GameManager::instance();
  currentScene = gm ? gm->CurrenetScene() : nullptr;
}

void DataGameFlow::OnStartFlow(int32_t) {}

void DataGameFlow::OnCompleteFlow(bool status) {
  if (cbOnComplete) cbOnComplete(status);
}

void DataGameFlow::OnResetFlow() {}
void DataGameFlow::UpdateFlow() {}

int32_t DataGameFlow::FileSlot() const {
  return mCurSlotIndex + GameSave::totalSlot() * GameConfigs::indexGame();
}

}  // namespace tw
