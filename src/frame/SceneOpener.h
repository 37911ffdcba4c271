// A scene component through which a button or a screen opens a scene by name. When the scene
// wired listeners to m_OnClick, they decide what to do; otherwise it pushes or changes scene.
// Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace tw {

class SceneOpener : public engine::Component {
 public:
  // Listeners wired while the scene is built; those added later do not count.
  engine::Signal<SceneOpener&> m_OnClick;
  bool isPush = false;
  std::string targetScene;

  void OpenScene(std::string_view scene);
  void OnOpenScene(bool push);

 protected:
  void Awake() override { wiredListeners_ = m_OnClick.size(); }

 private:
  size_t wiredListeners_ = 0;
};

}  // namespace tw
