/*
 * Counts the delay down by frame times, then shows the default scene once, guarded by a flag that
 * all instances share.
 */
#include "utility/ui/MyUIStart.h"

#include "engine/core/Runtime.h"
#include "utility/ui/MyUIManager.h"

namespace Utility {

void MyUIStart::Start() {
  // A zero delay shows the scene here; any other value is left to Step.
  if (!mIsStarted && mDelayTime == 0) ShowDefaultScene();
}

void MyUIStart::Update() { Step(static_cast<float>(tw::engine::Runtime::Get().time().deltaTime)); }

void MyUIStart::Step(float deltaTime) {
  if (mIsStarted) return;
  mDelayTime -= deltaTime;
  if (mDelayTime <= 0) ShowDefaultScene();
}

void MyUIStart::ShowDefaultScene() {
  mIsStarted = true;
  MyUIManager::Instance().ShowScene(mDefaultScene, mDefaultPanel);
}

}  // namespace Utility
