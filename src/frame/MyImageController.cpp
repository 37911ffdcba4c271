/*
 * The instance must be set before LoadSplash runs, as that call fills the sprite lists through
 * Instance().
 */
#include "frame/MyImageController.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "frame/MyImageLoader.h"

namespace tw {

void MyImageController::Awake() {
  m_Instance = this;
  engine::Runtime::Get().scenes().DontDestroyOnLoad(object());
  if (auto* loader = object().Get<MyImageLoader>()) loader->LoadSplash();
}

}  // namespace tw
