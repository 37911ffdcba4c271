// MyUIWaitingPopup: the screen framework's one waiting indicator, on the top canvas. Its root
// holds "Types" with one child per EWaitingPopupID; showing a kind shows that child only. It stays
// until hidden. Without a root it ignores every call. Main thread only.
#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "utility/ui/MyUITypes.h"

namespace Utility {

class MyUIWaitingPopup {
 public:
  [[nodiscard]] tw::engine::Object* Root() const { return mRoot.get(); }
  void SetRoot(tw::engine::Object* root) { mRoot = root; }

  void Show(EWaitingPopupID popupID);
  void Hide();
  // The least structure the indicator needs, for a root made without its template.
  void FakeStructure();

 private:
  tw::engine::Ref<tw::engine::Object> mRoot;
};

}  // namespace Utility
