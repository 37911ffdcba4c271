/*
 * Starts three things from the enter step: a timer advanced by the update step, a coroutine hosted
 * on the root object, and a worker job. The timer and the coroutine each write their own string,
 * and every update joins the two into one label.
 */
#include "utility/demo/TestTimerPanel.h"

#include "platform/Log.h"
#include "utility/MyUtilities.h"
#include "utility/demo/TestTaskHost.h"
#include "utility/ui/MyUIManager.h"
#include "utility/ui/MyUIText.h"

namespace Utility {

void TestTimerPanel::OnUIInit() {
  MyUIPanel::OnUIInit();
  mText = FindComponent<tw::engine::Text>("Text");
}

void TestTimerPanel::OnUIEnter() {
  MyUIPanel::OnUIEnter();
  mTimer.SetTime(3);
  if (tw::engine::Object* root = Root()) {
    // The host is reused on later entries, so repeated visits do not pile up components on the
    // root.
    auto* host = root->Get<TestTaskHost>();
    if (!host) host = &root->Add<TestTaskHost>();
    tw::engine::Task task = Waiting(3);
    host->StartTask(std::move(task));
  }
  // Assigning joins the previous job, which has long finished.
  mThread = MyUtilities::StartThread(
      [] { tw::platform::Log(tw::platform::LogLevel::Info, "MyUI", "ThreadJob"); },
      [] { tw::platform::Log(tw::platform::LogLevel::Info, "MyUI", "ThreadCallback"); });
}

void TestTimerPanel::OnUIUpdate(float deltaTime) {
  MyUIPanel::OnUIUpdate(deltaTime);
  mTimer.Update(deltaTime);
  // The frame in which the timer finishes still refreshes the text; later frames keep that last
  // string.
  if (!mTimer.IsDone() || mTimer.IsJustDone())
    mTimerContent = "timer " + std::to_string(static_cast<int>(mTimer.GetPercent() * 100)) + "%";
  SetShownText(mText.get(), mTimerContent + "\n" + mTaskContent);
}

tw::engine::Task TestTimerPanel::Waiting(float second) {
  mTaskContent = kTaskRunning;
  co_await tw::engine::Seconds(second);
  mTaskContent = kTaskDone;
}

void TestTimerPanel::OnClickTimer() { MyUIManager::Instance().ShowPanel(EPanelID::TimerPanel); }

}  // namespace Utility
