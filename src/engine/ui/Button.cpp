/*
 * Passes clicks and submits through one check, so neither raises onClick while the button is not
 * interactable.
 */
#include "engine/ui/Button.h"

namespace tw::engine {

void Button::Press() {
  if (IsInteractable()) onClick.Raise();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }
void Button::OnSubmit() { Press(); }

}  // namespace tw::engine
