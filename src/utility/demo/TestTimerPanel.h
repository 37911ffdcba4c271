// TestTimerPanel: shows a 3-second countdown, a task that waits 3 s and a job on a worker thread,
// all restarted on every entry. Main thread only, but for the worker's two log lines.
#pragma once

#include <string>
#include <thread>

#include "engine/core/Task.h"
#include "engine/ui/Text.h"
#include "utility/MyTimer.h"
#include "utility/ui/MyUIPanel.h"

namespace Utility {

class TestTimerPanel : public MyUIPanel {
 public:
  static constexpr const char* kTaskRunning = "task running...";
  static constexpr const char* kTaskDone = "task done";

  using MyUIPanel::MyUIPanel;

  void OnUIInit() override;
  void OnUIEnter() override;
  void OnUIUpdate(float deltaTime) override;

  tw::engine::Task Waiting(float second);
  // Not bound in code: a template may wire a button to it.
  void OnClickTimer();

 private:
  tw::engine::Ref<tw::engine::Text> mText;
  MyTimer mTimer{0};
  std::string mTimerContent;
  std::string mTaskContent;
  std::jthread mThread;
};

}  // namespace Utility
