// Gamepad navigation of menus: when a screen or dialog comes to the front it selects that
// screen's default button, read from the packaged table "Configs/controlnavigationfile" (screen
// name to the index of its default among its active buttons, depth first; negative: none). While
// a pad or the keyboard drives the UI, a frame follows the selected button, with the select sound,
// and lists scroll to keep it in view; touch hides the frame and clears the selection. The one
// handler lives for the whole run. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

namespace tw {

namespace engine {
class Button;
class Object;
class ScrollRect;
}  // namespace engine

class ControlNavigationHandler : public engine::Component {
 public:
  static constexpr const char* controlnavigationfile = "Configs/controlnavigationfile";

  engine::Vec2 deltaClose{0, 0};
  engine::Vec2 deltaSignUp{0, 0};
  int sizeOver = 15;

  [[nodiscard]] static ControlNavigationHandler* Instance() { return _instance.get(); }

  // Reads the table; false when it is empty (the handler switches itself off) or not an object.
  bool LoadBaseData();
  // Parses a table text; false when it is not a JSON object (no table is kept).
  bool LoadTable(std::string_view text);
  void SetNewStateName(engine::Object* state);
  bool UpdateControlNavigate(engine::Object* state);
  void UpdateHighLightObject(engine::Object* target);
  void CheckAndScrollFocus(engine::Object& target);

  [[nodiscard]] engine::Object* currentState() const { return currentState_.get(); }
  [[nodiscard]] engine::Object* currentButton() const { return currentButton_.get(); }
  [[nodiscard]] engine::Object* highLightObject() const { return highLightObject_.get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  [[nodiscard]] static std::vector<engine::Button*> ActiveButtons(engine::Object& root);
  // The frame's overhang on each side, and its correction on the "Close" and "SignUp" buttons.
  [[nodiscard]] float FrameOutset() const;
  [[nodiscard]] engine::Vec2 FrameShift(const engine::Object& target) const;

  static inline engine::Ref<ControlNavigationHandler> _instance;
  engine::Ref<engine::Object> highLightObject_;
  engine::Ref<engine::Object> currentState_;
  engine::Ref<engine::Object> currentButton_;
  std::map<std::string, std::string, std::less<>> listBtnInStateDefault;
  bool hasTable_ = false;
  // The current state has a default button in the table.
  bool hasDefault_ = false;
  engine::Ref<engine::ScrollRect> sr;
  std::vector<engine::Ref<engine::Object>> buttons;
};

}  // namespace tw
