// The generic question: a title, a message, a positive and a negative button and an optional
// close button. Custom data that is a JSON object may colour the two buttons
// ({"positiveColor": "Green", "negativeColor": "Blue"}). A button closes the dialog first and
// runs its callback afterwards, so the callback may open the next dialog. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"

namespace tw::engine {
class Image;
class Texture;
}  // namespace tw::engine

namespace tw {

class Dialog2Buttons : public BaseGameDialog {
 public:
  enum class BackgroundColor { Red = 0, Green = 1, Blue = 2 };

  engine::Ref<engine::Object> txtTitle, txtContent, txtButtonNamePositive, txtButtonNameNegative;
  engine::Ref<engine::Image> bgPositiveButton, bgNegativeButton;
  // The button backgrounds, indexed by BackgroundColor.
  std::vector<std::shared_ptr<engine::Texture>> backgroundSprites;
  TextCallback positiveAction, negativeAction;
  engine::Ref<engine::Object> btnClose;
  // The close button closes every dialog under this one that may be closed indirectly.
  bool forceCloseAllDialogsWhenClose = true;

  [[nodiscard]] const CustomData& dataString() const { return dataString_; }

  void OnLoaded(const CustomData& data) override;
  // False for a negative colour; the first sprite for one past the list.
  bool UpdateBackground(engine::Image* image, int color);
  void SetTexts(const std::string& title, const std::string& content, const std::string& positive,
                const std::string& negative);

  void OnButtonYesClicked();
  void OnButtonNoClicked();
  void OnCloseAllDialog();
  void ActiveCloseButton(bool isActive);

 private:
  CustomData dataString_;
};

}  // namespace tw
