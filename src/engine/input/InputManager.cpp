/*
 * Owns the devices, commits them once per frame and picks the active one before the action sets
 * read it. Device lists and the active device are held as Refs, while pads are owned separately in
 * pads_.
 */
#include "engine/input/InputManager.h"

#include <stdexcept>

#include "engine/input/PlayerActionSet.h"

namespace tw::engine {

namespace {
InputManager* gInput = nullptr;
}

InputManager::InputManager() {
  // Throwing here leaves gInput on the first manager, as the destructor does not run for an object
  // whose constructor threw.
  if (gInput) throw std::logic_error("only one InputManager may exist");
  gInput = this;
  devices_ = {Ref<InputDevice>(&keyboard_), Ref<InputDevice>(&touch_.device())};
  active_ = &null_;
}

InputManager::~InputManager() { gInput = nullptr; }

InputManager& InputManager::Get() {
  if (!gInput) throw std::logic_error("no InputManager");
  return *gInput;
}
bool InputManager::Exists() { return gInput != nullptr; }

void InputManager::HandleKey(const KeyEvent& event) { keyboard_.Handle(event); }

void InputManager::HandlePad(const PadEvent& event) {
  switch (event.kind) {
    case PadEvent::Kind::Added:
      // A second Added for a connected id is ignored, so ids stay unique in pads_.
      if (!FindPad(event.deviceId))
        Attach(std::make_unique<PadDevice>(event.deviceId, event.name, event.recognised));
      break;
    case PadEvent::Kind::Removed:
      Detach(event.deviceId);
      break;
    case PadEvent::Kind::Button:
    case PadEvent::Kind::Axis:
      if (PadDevice* pad = FindPad(event.deviceId)) pad->Handle(event);
      break;
  }
}

PadDevice* InputManager::FindPad(int deviceId) const {
  for (auto& p : pads_)
    if (p->deviceId() == deviceId) return p.get();
  return nullptr;
}

void InputManager::Attach(std::unique_ptr<PadDevice> pad) {
  PadDevice& ref = *pad;
  pads_.push_back(std::move(pad));
  devices_.emplace_back(&ref);
  deviceAttached.Raise(ref);
}

void InputManager::Detach(int deviceId) {
  auto it =
      std::find_if(pads_.begin(), pads_.end(), [&](auto& p) { return p->deviceId() == deviceId; });
  if (it == pads_.end()) return;
  // Taken out of the lists first but kept alive here, so listeners get a valid pad that Devices()
  // no longer shows.
  std::unique_ptr<PadDevice> pad = std::move(*it);
  pads_.erase(it);
  std::erase_if(devices_, [&](const Ref<InputDevice>& d) { return d.get() == pad.get(); });
  // Has to be noted while the pad still exists for the comparison.
  bool wasActive = active_.get() == pad.get();
  deviceDetached.Raise(*pad);
  pad.reset();
  if (wasActive) {
    if (touch_.AnyShown())
      SetActive(touch_.device());
    else
      SetActive(null_);
  }
}

void InputManager::ReleaseAll() {
  keyboard_.ReleaseAll();
  touch_.ReleaseAll();
  for (auto& p : pads_) p->ReleaseAll();
}

void InputManager::SetFocused(bool focused) {
  focused_ = focused;
  if (!focused) ReleaseAll();
}

// When several devices have a press in the same frame, the last in devices_ order becomes active.
void InputManager::Update() {
  InputDevice* latest = nullptr;
  for (auto& ref : devices_) {
    InputDevice* d = ref.get();
    if (!d) continue;
    d->Commit();
    if (d->AnyWentDown()) latest = d;
  }
  if (latest) SetActive(*latest);
  std::erase_if(sets_, [](const Ref<PlayerActionSet>& s) { return !s; });
  // Goes by index, so a set registered during an Update cannot invalidate the loop.
  for (size_t i = 0; i < sets_.size(); ++i)
    if (PlayerActionSet* s = sets_[i].get()) s->Update();
}

InputDevice& InputManager::ActiveDevice() {
  InputDevice* d = active_.get();
  return d ? *d : null_;
}

void InputManager::SetActive(InputDevice& device) {
  // Listeners hear of real changes only, not of every press on the same device.
  if (active_.get() == &device) return;
  active_ = &device;
  activeDeviceChanged.Raise(device);
}

void InputManager::Register(PlayerActionSet& set) { sets_.emplace_back(&set); }

}  // namespace tw::engine
