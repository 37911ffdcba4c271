// MyUIButton: the library's push button. Besides the click it raises pointer down, held (each
// frame while pressed) and up events, and sets its picture, label and gray look. An event exists
// only once read through its accessor, so a listener added during a press waits for the next one.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Signal.h"
#include "engine/draw/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Utility {

class MyUIButton : public tw::engine::Button {
 public:
  using MyPointerEvent = tw::engine::Signal<const tw::engine::PointerEventData&>;

  MyPointerEvent& OnEventPointerDown();
  MyPointerEvent& OnEventPointerPress();
  MyPointerEvent& OnEventPointerUp();

  void SetActive(bool isActive);
  void SetEnable(bool isEnable);
  void SetGray(bool isGray);
  void SetImage(std::shared_ptr<tw::engine::Texture> sprite);
  void SetText(std::string_view text);

  void OnPointerDown(tw::engine::PointerEventData& data) override;
  void OnPointerUp(tw::engine::PointerEventData& data) override;

 protected:
  void Update() override;
  // A press cut short by hiding or switching off the button ends here, so that the held event
  // does not go on firing after the button comes back.
  void OnDisable() override;

 private:
  void _InitImage();
  void _InitText();

  tw::engine::Ref<tw::engine::Image> mImage;
  tw::engine::Ref<tw::engine::Text> mText;
  std::unique_ptr<MyPointerEvent> mOnEventPointerDown;
  std::unique_ptr<MyPointerEvent> mOnEventPointerPress;
  std::unique_ptr<MyPointerEvent> mOnEventPointerUp;
  std::optional<tw::engine::PointerEventData> mPointerEventDataPress;
};

}  // namespace Utility
