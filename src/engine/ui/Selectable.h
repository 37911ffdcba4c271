// Selectable: the base of controls that can be pressed and selected (Button, Toggle, Slider,
// Dropdown, InputField). Its state (normal, highlighted, pressed, selected, disabled) shows as a
// colour tint or a sprite swap on its target graphic. Navigation finds the nearest selectable in
// a direction, or follows explicit links. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/draw/Texture.h"
#include "engine/ui/EventHandlers.h"

namespace tw::engine {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
  enum class Transition { None, ColorTint, SpriteSwap };
  struct ColorBlock {
    Color normal{255, 255, 255, 255};
    Color highlighted{245, 245, 245, 255};
    Color pressed{200, 200, 200, 255};
    Color selected{245, 245, 245, 255};
    Color disabled{200, 200, 200, 128};
  };
  struct SpriteState {
    std::shared_ptr<Texture> highlighted, pressed, selected, disabled;
  };
  struct Navigation {
    enum class Mode { None, Automatic, Explicit };
    Mode mode = Mode::Automatic;
    // Explicit follows only these; Automatic follows one where it is set and searches otherwise.
    Ref<Selectable> up, down, left, right;
  };

  ~Selectable() override;

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState sprites;
  Navigation navigation;

  // The graphic that shows the state; by default the Image (or first graphic) on this object.
  void SetTargetGraphic(Graphic* graphic);
  [[nodiscard]] Graphic* targetGraphic() const;

  [[nodiscard]] bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable, enabled, active, and not under a non-interactable canvas group.
  [[nodiscard]] bool IsInteractable() const;
  [[nodiscard]] State state() const;

  void Select();
  // The selectable that navigation in `direction` leads to, or null.
  [[nodiscard]] Selectable* FindSelectable(MoveDirection direction) const;
  // Every active, enabled selectable.
  [[nodiscard]] static const std::vector<Selectable*>& All();

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnMove(MoveDirection direction) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Shows the current state on the target graphic.
  void ApplyState();
  [[nodiscard]] bool isPressed() const { return pressed_; }

 private:
  Ref<Graphic> target_;
  std::shared_ptr<Texture> normalSprite_;
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  bool selected_ = false;
  bool groupAllows_ = true;
};

}  // namespace tw::engine
