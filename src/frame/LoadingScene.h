// The scene "Loading", through which every way into play passes: it frees what the menus left
// behind and loads "Game" in the background, switching once it is ready. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace tw {

class LoadingScene : public engine::Component {
 public:
  engine::Task LoadLevelWithProgress();

 protected:
  void Start() override;
};

}  // namespace tw
