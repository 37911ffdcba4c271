// TestPoolPanel: takes UI and particle copies from the object pools and gives them back, last
// taken first. What it took stays out of the pools when the panel is left. Main thread only.
#pragma once

#include <random>
#include <vector>

#include "engine/ui/Button.h"
#include "utility/ui/MyUIPanel.h"

namespace Utility {

class TestPoolPanel : public MyUIPanel {
 public:
  using MyUIPanel::MyUIPanel;

  void OnUIInit() override;
  void OnUIEnter() override;
  void OnUIExit() override;

  void OnClickCreateUI();
  void OnClickReturnUI();
  void OnClickCreateParticle();
  void OnClickReturnParticle();

  [[nodiscard]] size_t TakenUI() const { return mListUI.size(); }
  [[nodiscard]] size_t TakenParticles() const { return mListParticle.size(); }

 private:
  void Take(const char* name, int type, std::vector<tw::engine::Ref<tw::engine::Object>>& list);
  static void GiveBack(std::vector<tw::engine::Ref<tw::engine::Object>>& list);

  tw::engine::Ref<tw::engine::Button> mBtnUseUI, mBtnReturnUI, mBtnUseParticle, mBtnReturnParticle;
  tw::engine::Ref<tw::engine::Object> mPool;
  std::vector<tw::engine::Ref<tw::engine::Object>> mListUI;
  std::vector<tw::engine::Ref<tw::engine::Object>> mListParticle;
  std::minstd_rand mPlaces{std::random_device{}()};
};

}  // namespace Utility
