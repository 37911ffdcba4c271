// The newsletter dialog. What the frame needs of it so far: the subscribe callback that
// GameManager::CreateSubscribeDialog sets. Its template comes with the newsletter screen.
// Main thread only.
#pragma once

#include "frame/BaseGameDialog.h"

namespace tw {

class DialogSubscribeNews : public BaseGameDialog {
 public:
  TextCallback onSubscribe;
};

}  // namespace tw
