// The step machines behind a slot press in the save/load dialog. The dialog owns one flow, hands
// it the pressed slot (OnStartFlow), ticks it once a frame (UpdateFlow) and resets it whenever it
// refreshes its buttons; a handler only records the next step, so each step takes a frame.
// The save and load flows live beside this base; the backend's upload of the offline save is a
// third. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Lifetime.h"

namespace tw {

class BaseGameScene;

class DataGameFlow {
 public:
  using CBOnComplete = std::function<void(bool status)>;

  DataGameFlow() = default;
  DataGameFlow(const DataGameFlow&) = delete;
  DataGameFlow& operator=(const DataGameFlow&) = delete;
  virtual ~DataGameFlow() {
    cbOnComplete = nullptr;
    *alive_ = false;
  }

  // Stores the callback and records the current scene.
  void Init(CBOnComplete cb);

  virtual void OnStartFlow(int32_t index);
  virtual void OnCompleteFlow(bool status);
  virtual void OnResetFlow();
  virtual void UpdateFlow();

  [[nodiscard]] int32_t CurSlotIndex() const { return mCurSlotIndex; }
  // The file slot of the pressed button: the button index plus three times the game index.
  [[nodiscard]] int32_t FileSlot() const;

 protected:
  // Runs `ready` now for an under-age player, else once the backend sign-in and its token are
  // good; otherwise asks the player to sign in and leaves the flow idle.
  void WhenSignedIn(const std::function<void()>& ready);
  // The overwrite question for `slot` (within the game), the one that will be written;
  // `confirmed` runs on its positive button.
  void AskToOverwrite(int32_t slot, bool closeWithBackKey, const std::function<void()>& confirmed);
  // `fn` wrapped so that it does nothing once the flow is gone: for dialogs and the account
  // manager, which may outlive it.
  template <class... Args>
  [[nodiscard]] std::function<void(Args...)> Guard(std::function<void(Args...)> fn) const {
    std::weak_ptr<bool> alive = alive_;
    return [alive, fn = std::move(fn)](Args... args) {
      if (auto on = alive.lock(); on && *on) fn(args...);
    };
  }

  engine::Ref<BaseGameScene> currentScene;
  CBOnComplete cbOnComplete;
  int32_t mCurSlotIndex = 0;

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tw
