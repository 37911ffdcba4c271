// Lists the reward buttons of the running title's behaviour: one button per entry of the
// feature's button configuration, with the entry's text and sprite, each handing its position to
// the feature. An empty or malformed configuration lists none. Only the pause menu's rewards
// button, hidden in this build, opens it. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"

namespace tw {

class InGameAdsFeature;

class DialogRewards : public BaseGameDialog {
 public:
  // One reward button under the given list: a button with a label and a child "Image".
  using ButtonTemplate = std::function<engine::Object&(engine::Object& list)>;

  engine::Ref<InGameAdsFeature> inGameAdsFeature;
  engine::Ref<engine::Object> buttonList;
  ButtonTemplate buttonTemplate;
  // The buttons made from the configuration, in its order.
  std::vector<engine::Ref<engine::Object>> buttons;

  void OnLoaded(const CustomData& data) override;
  void OnButtonClick(int position);
  void OnGetInfoClick();
  void OnCloseButtonClicked();
};

}  // namespace tw
