/*
 * Adds optional pointer events to the engine button and changes the look of its parts. A press
 * stores a copy of the pointer data, Update raises the held event from that copy, and release or
 * disabling drops it. The image and the label are searched for on first use and then remembered.
 */
#include "utility/ui/MyUIButton.h"

#include "utility/MyAssetManager.h"
#include "utility/MyUtilities.h"
#include "utility/ui/MyUIText.h"

namespace Utility {

using tw::engine::PointerEventData;

MyUIButton::MyPointerEvent& MyUIButton::OnEventPointerDown() {
  if (!mOnEventPointerDown) mOnEventPointerDown = std::make_unique<MyPointerEvent>();
  return *mOnEventPointerDown;
}

MyUIButton::MyPointerEvent& MyUIButton::OnEventPointerPress() {
  if (!mOnEventPointerPress) mOnEventPointerPress = std::make_unique<MyPointerEvent>();
  return *mOnEventPointerPress;
}

MyUIButton::MyPointerEvent& MyUIButton::OnEventPointerUp() {
  if (!mOnEventPointerUp) mOnEventPointerUp = std::make_unique<MyPointerEvent>();
  return *mOnEventPointerUp;
}

void MyUIButton::OnPointerDown(PointerEventData& data) {
  if (mOnEventPointerDown) mOnEventPointerDown->Raise(data);
  Button::OnPointerDown(data);
  // The copy is made only if the held event already exists, and it is not refreshed during the
  // press: listeners get the data of the pointer going down.
  if (mOnEventPointerPress) mPointerEventDataPress = data;
}

void MyUIButton::OnPointerUp(PointerEventData& data) {
  Button::OnPointerUp(data);
  // Cleared before the up event is raised, so its listeners run with the press already over.
  mPointerEventDataPress.reset();
  if (mOnEventPointerUp) mOnEventPointerUp->Raise(data);
}

void MyUIButton::Update() {
  if (mPointerEventDataPress && mOnEventPointerPress)
    mOnEventPointerPress->Raise(*mPointerEventDataPress);
}

void MyUIButton::OnDisable() {
  mPointerEventDataPress.reset();
  Button::OnDisable();
}

void MyUIButton::SetActive(bool isActive) { object().SetActive(isActive); }

void MyUIButton::SetEnable(bool isEnable) { SetEnabled(isEnable); }

void MyUIButton::_InitImage() {
  // A failed search is not remembered, so a part added later is found by the next call.
  if (mImage) return;
  if (auto* graphic = targetGraphic(); graphic)
    mImage = graphic->object().Get<tw::engine::Image>();
  else
    mImage = object().Get<tw::engine::Image>();
}

void MyUIButton::_InitText() {
  if (mText) return;
  if (auto* child = MyUtilities::FindChildObject(&object(), "Text"))
    mText = child->Get<tw::engine::Text>();
}

void MyUIButton::SetGray(bool isGray) {
  _InitImage();
  _InitText();
  // Turning gray off passes a null material; a material set before the graying is not put back.
  auto material = isGray ? MyAssetManager::Get2DGrayScale() : nullptr;
  if (mImage) mImage->SetMaterial(material);
  if (mText) mText->SetMaterial(material);
}

void MyUIButton::SetImage(std::shared_ptr<tw::engine::Texture> sprite) {
  _InitImage();
  if (mImage) mImage->SetSprite(std::move(sprite));
}

void MyUIButton::SetText(std::string_view text) {
  _InitText();
  SetShownText(mText.get(), text);
}

}  // namespace Utility
