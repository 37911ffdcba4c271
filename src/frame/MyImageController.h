// The app-wide holder of the three controller sprite lists that the on-screen pad layout indexes,
// loaded once at start by the MyImageLoader on the same object. Survives scene loads.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/draw/Texture.h"

namespace tw {

class MyImageController : public engine::Component {
 public:
  // The controller that woke last.
  [[nodiscard]] static MyImageController* Instance() { return m_Instance.get(); }

  std::vector<std::shared_ptr<engine::Texture>> m_ListSpriteArcade;
  std::vector<std::shared_ptr<engine::Texture>> m_ListSpriteModern;
  std::vector<std::shared_ptr<engine::Texture>> m_ListSpriteJoy;

 protected:
  void Awake() override;

 private:
  static inline engine::Ref<MyImageController> m_Instance;
};

}  // namespace tw
