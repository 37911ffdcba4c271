// Button: a selectable that raises `onClick` when tapped, clicked or submitted.
// Main thread only.
#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace tw::engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Signal<> onClick;

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit() override;

 private:
  void Press();
};

}  // namespace tw::engine
