// The base of every dialog. A dialog is built from a registered template and opened through the
// scene's DialogOpener; it then joins the dialog stack of the current scene and is closed only
// through that stack, so only the top dialog closes on a request. A dialog that has left the
// stack takes no input, and "is open" means "is on the stack". Main thread only.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"
#include "frame/BaseGameScene.h"

namespace tw {

class DialogAnimator;

class BaseGameDialog : public BaseGameScene {
 public:
  static constexpr const char* BUTTON_ACTION_POSITIVE_DEFAULT = "BUTTON_ACTION_POSITIVE_DEFAULT";
  static constexpr const char* BUTTON_ACTION_POSITIVE_OPTIONAL = "BUTTON_ACTION_POSITIVE_OPTIONAL";
  static constexpr const char* BUTTON_ACTION_NEGATIVE = "BUTTON_ACTION_NEGATIVE";
  static constexpr const char* BUTTON_ACTION_CLOSE = "BUTTON_ACTION_CLOSE";
  static constexpr const char* NO_SFX = "NO_SFX";
  static constexpr const char* CLOSE_PREVIOUS_DIALOGS = "CLOSE_PREVIOUS_DIALOGS";
  static constexpr const char* DoNotHideParent = "DoNotHideParent";

  BaseGameDialog();
  ~BaseGameDialog() override;

  // Raised with the close data when the dialog leaves the stack.
  engine::Signal<const std::string&> onCloseEvent;
  // Run just before a back-key close, with the scene's object as sender. Chain with
  // AddCallback.
  std::function<void(engine::Object&)> onClosePopDialogAction;
  // Run by OnClose when the close data holds "BUTTON_ACTION_CLOSE", and by some close buttons.
  TextCallback closeAction;
  // Every close request closes all dialogs under this one too (a template setting).
  bool ClosePreviousDialogs = false;

  [[nodiscard]] bool CanBeClosedIndirectly() const { return canBeClosedIndirectly; }
  void SetCanBeClosedIndirectly(bool value) { canBeClosedIndirectly = value; }
  [[nodiscard]] bool CanBeClosedByPhysicalBackBtn() const { return canBeClosedByPhysicalBackBtn; }
  void SetCanBeClosedByPhysicalBackBtn(bool value) { canBeClosedByPhysicalBackBtn = value; }

  // On the stack of the current scene.
  [[nodiscard]] bool IsOpen() const;
  // The scene whose stack the dialog joined, or none.
  [[nodiscard]] BaseGameScene* ownerScene() const { return owner_.get(); }

  // A dialog only raises its load event; it does not look for a canvas of its own.
  void OnLoaded(const CustomData& data) override;
  // Joins the texts with "," into one close request.
  virtual void OnCloseClicked(std::initializer_list<std::string_view> dataArray);
  virtual void OnCloseClicked(const std::string& data);
  // Closes this dialog, then plays the select sound.
  virtual void OnDoneClicked(const std::string& data);
  virtual void OnOpen(const CustomData& data);
  // Shown again after being covered: at full size, even if it was covered while still growing.
  void OnShow() override;
  virtual void OnClose(const std::string& data);

  // Set by the stack when the dialog joins it.
  void SetOwnerScene(BaseGameScene* scene) { owner_ = scene; }

 protected:
  // The scene the dialog is to act on: its own once it joined one, else the current scene.
  [[nodiscard]] BaseGameScene* StackScene() const;

 private:
  bool canBeClosedIndirectly = true;
  bool canBeClosedByPhysicalBackBtn = true;
  engine::Ref<BaseGameScene> owner_;
};

}  // namespace tw
