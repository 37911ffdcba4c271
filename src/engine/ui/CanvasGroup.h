// CanvasGroup: fades, and disables input to, a whole subtree at once (dialogs fading in, the dim
// overlay). Alpha multiplies down the tree. Main thread only.
#pragma once

#include "engine/core/Component.h"

namespace tw::engine {

class CanvasGroup : public Component {
 public:
  [[nodiscard]] float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  // False: raycasts pass through this subtree.
  bool blocksRaycasts = true;
  // False: selectables below act as disabled.
  bool interactable = true;

 private:
  float alpha_ = 1;
};

}  // namespace tw::engine
