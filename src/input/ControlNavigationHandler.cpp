#include "input/ControlNavigationHandler.h"

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/theme/ControlFace.h"
#include "engine/ui/theme/SelectionFrame.h"
#include "frame/AudioController.h"
#include "frame/EventSystemV2.h"
#include "frame/GameManager.h"
#include "utility/MyDevice.h"
#include "utility/ParseJson.h"

namespace tw {

namespace {
const std::string& ActiveDeviceName() {
  static const std::string none = "None";
  return engine::InputManager::Exists() ? engine::InputManager::Get().ActiveDevice().name() : none;
}

// A whole number, or 0 for anything else.
int ParseIndex(const std::string& text) {
  try {
    size_t used = 0;
    int value = std::stoi(text, &used);
    return used == text.size() ? value : 0;
  } catch (const std::exception&) {
    return 0;
  }
}
}  // namespace

void ControlNavigationHandler::Awake() {
  // One handler for the run: a later copy removes itself.
  if (_instance && _instance.get() != this) {
    SetEnabled(false);
    engine::Object::Destroy(object());
    return;
  }
  _instance = this;
  if (!object().parent() && engine::Runtime::Exists())
    engine::Runtime::Get().scenes().DontDestroyOnLoad(object());
  (void)LoadBaseData();
}

bool ControlNavigationHandler::LoadBaseData() {
  std::string text;
  auto* device = Utility::MyDevice::Get();
  if (device && device->resources)
    if (auto bytes = device->resources->Read(controlnavigationfile))
      text.assign(bytes->begin(), bytes->end());
  if (text.empty()) {
    SetEnabled(false);
    return false;
  }
  return LoadTable(text);
}

bool ControlNavigationHandler::LoadTable(std::string_view text) {
  listBtnInStateDefault.clear();
  hasTable_ = false;
  auto json = Utility::ParseJson(text);
  if (!json || !json->is_object()) return false;
  for (const auto& [key, value] : json->items()) {
    if (value.is_string())
      listBtnInStateDefault[key] = value.get<std::string>();
    else if (value.is_number_integer())
      listBtnInStateDefault[key] = std::to_string(value.get<int64_t>());
    else
      listBtnInStateDefault[key] = value.dump();
  }
  hasTable_ = true;
  return true;
}

std::vector<engine::Button*> ControlNavigationHandler::ActiveButtons(engine::Object& root) {
  std::vector<engine::Button*> out;
  root.GetAllInChildren(out);
  std::erase_if(out, [](engine::Button* b) { return !b->isActiveAndEnabled(); });
  return out;
}

void ControlNavigationHandler::SetNewStateName(engine::Object* state) {
  currentState_ = state;
  (void)UpdateControlNavigate(state);
}

bool ControlNavigationHandler::UpdateControlNavigate(engine::Object* state) {
  hasDefault_ = false;
  if (!state || !hasTable_) return false;
  std::vector<engine::Button*> list = ActiveButtons(*state);
  std::string key = state->name();
  if (key == "Canvas" && engine::Runtime::Exists())
    if (auto* scene = engine::Runtime::Get().scenes().activeScene()) key = scene->name();
  auto found = listBtnInStateDefault.find(key);
  if (found == listBtnInStateDefault.end()) return false;
  int index = ParseIndex(found->second);
  auto* events = EventSystemV2::ESV2();
  if (!events) return false;
  if (index < 0) {
    events->SetSelected(nullptr);
    events->SetFirstSelected(nullptr);
    return false;
  }
  hasDefault_ = true;
  if (list.empty()) return false;
  if (index >= static_cast<int>(list.size())) index = static_cast<int>(list.size()) - 1;
  engine::Object& button = list[static_cast<size_t>(index)]->object();
  if (ActiveDeviceName() != "None") events->SetSelected(&button);
  events->SetFirstSelected(&button);
  return false;
}

void ControlNavigationHandler::Update() {
  auto* events = EventSystemV2::ESV2();
  const std::string& device = ActiveDeviceName();
  if (events && device != "None" && device != "Touch Input Device") {
    engine::Object* selected = events->selected();
    // A screen that showed its buttons only after it came to the front, or hid the one it had
    // selected, gets its default now: a controller always has a control to act on.
    if (hasDefault_ && currentState_) {
      engine::Object& state = *currentState_;
      if (!selected || !selected->activeInHierarchy() ||
          (selected != &state && !selected->IsChildOf(state))) {
        (void)UpdateControlNavigate(&state);
        selected = events->selected();
      }
    }
    if (selected && selected != currentButton_.get()) {
      GameManager* gm = GameManager::instance();
      if (gm && gm->SOUND_ENABLE())
        if (auto* audio = AudioController::instance()) audio->PlaySfx(SFX_ID::SELECT);
      UpdateHighLightObject(selected);
    }
  } else if (currentButton_) {
    UpdateHighLightObject(nullptr);
  }
  // The frame follows its control as a list scrolls it.
  if (engine::Object* frame = highLightObject_.get();
      frame && frame->activeSelf() && currentButton_ && frame->parent() == currentButton_.get())
    engine::PlaceSelectionFrame(*frame, *currentButton_, FrameOutset(),
                                FrameShift(*currentButton_));
}

void ControlNavigationHandler::UpdateHighLightObject(engine::Object* target) {
  currentButton_ = target;
  if (!highLightObject_) highLightObject_ = &engine::MakeSelectionFrame(object());
  engine::Object& frame = *highLightObject_;
  if (!target) {
    frame.SetActive(false);
    frame.SetParent(&object());
    if (auto* events = EventSystemV2::ESV2()) events->SetSelected(nullptr);
    return;
  }
  // A control that covers the whole screen, such as the tap-anywhere catcher behind a hint, is
  // chosen with the pad like any other but gets no frame: it would only outline the screen.
  const engine::Rect& area = target->rect().world;
  const engine::Vec2 screen = engine::Canvas::ScreenSize();
  // A control that rings itself when selected (a toggle, a slider) gets no second ring.
  auto* face = target->Get<engine::ControlFace>();
  frame.SetActive(!(area.w >= screen.x - 1 && area.h >= screen.y - 1) &&
                  !(face && face->marksSelection()));
  auto* events = EventSystemV2::ESV2();
  bool fingerDown = events && events->IsPointerDown();
  if (!fingerDown && !(currentState_ && currentState_->name() == "Canvas"))
    CheckAndScrollFocus(*target);
  engine::PlaceSelectionFrame(frame, *target, FrameOutset(), FrameShift(*target));
}

float ControlNavigationHandler::FrameOutset() const { return static_cast<float>(sizeOver) / 2; }

engine::Vec2 ControlNavigationHandler::FrameShift(const engine::Object& target) const {
  if (target.name() == "Close") return deltaClose;
  if (target.name() == "SignUp") return deltaSignUp;
  return {0, 0};
}

void ControlNavigationHandler::CheckAndScrollFocus(engine::Object& target) {
  engine::Object* parent = target.parent();
  engine::Object* grand = parent ? parent->parent() : nullptr;
  // Rows sit under "<list>/Viewport/Content": the list is the nearest scroll view above.
  engine::ScrollRect* list = grand ? grand->GetInParent<engine::ScrollRect>() : nullptr;
  if (!list) return;
  if (list != sr.get()) {
    sr = list;
    buttons.clear();
    std::vector<engine::Button*> found;
    parent->GetAllInChildren(found);
    for (auto* b : found) buttons.emplace_back(&b->object());
  }
  // Hidden rows take no room in the list, so they do not count.
  int n = 0;
  int i = -1;
  for (auto& button : buttons) {
    if (!button || !button->activeInHierarchy()) continue;
    if (button.get() == &target) i = n;
    ++n;
  }
  // One button does not scroll, and a button the list does not hold leaves it where it is.
  if (i < 0 || n < 2) return;
  list->SetVerticalNormalizedPosition(1.f - static_cast<float>(i) / static_cast<float>(n - 1));
}

}  // namespace tw
