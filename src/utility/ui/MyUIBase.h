// MyUIBase: the base of the screen framework's panels and popups. Each shows and hides one
// instance of a named template and reports to MyUIManager through seven steps (init, enter,
// visible, update, exit, invisible, destroy); a screen overrides the steps it needs and calls the
// base step first. Screens are shared objects so that the listeners they add can tell whether
// they still live. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "utility/ui/MyUIListeners.h"
#include "utility/ui/MyUITypes.h"

namespace Utility {

class MyUIBase : public std::enable_shared_from_this<MyUIBase> {
 public:
  explicit MyUIBase(std::string templateName);
  virtual ~MyUIBase() = default;
  MyUIBase(const MyUIBase&) = delete;
  MyUIBase& operator=(const MyUIBase&) = delete;

  [[nodiscard]] EBaseState State() const { return mState; }
  void SetState(EBaseState state) { mState = state; }
  [[nodiscard]] const std::string& TemplateName() const { return mTemplateName; }
  [[nodiscard]] tw::engine::Object* Root() const { return mRoot.get(); }
  void SetRoot(tw::engine::Object* root) { mRoot = root; }
  [[nodiscard]] bool IsLoaded() const { return mIsLoaded; }
  void SetIsLoaded(bool loaded) { mIsLoaded = loaded; }

  virtual void OnUIInit();
  virtual void OnUIEnter();
  // False keeps the machine in the visible step, asked again next frame.
  virtual bool OnUIVisible() { return true; }
  virtual void OnUIUpdate(float /*deltaTime*/) {}
  virtual void OnUIExit() {}
  // False keeps the machine in the invisible step.
  virtual bool OnUIInvisible() { return true; }
  virtual void OnDestroy();

 protected:
  // Shows or hides the root, if there is one.
  void ShowRoot(bool shown);
  // Finds or makes this screen's template instance under the holder of its canvas
  // ("Panels" or "Popups") and keeps it, hidden, as the root.
  void PlaceInstance(bool onTopCanvas, bool isPopup);
  // The descendant of the root with that name, depth first; none without a root.
  [[nodiscard]] tw::engine::Object* Find(std::string_view name) const;
  template <class T>
  [[nodiscard]] T* FindComponent(std::string_view name) const {
    tw::engine::Object* o = Find(name);
    return o ? o->Get<T>() : nullptr;
  }
  template <class Self>
  [[nodiscard]] std::shared_ptr<Self> Self_() {
    return std::static_pointer_cast<Self>(shared_from_this());
  }

  EBaseState mState = EBaseState::Idle;
  tw::engine::Ref<tw::engine::Object> mRoot;
  std::string mTemplateName;
  bool mIsLoaded = false;
  // What the enter step added; the exit step takes it all back.
  MyUIListeners mListeners;
};

}  // namespace Utility
