#include "app/SceneList.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/WidgetGallery.h"

namespace tw::app {

void RegisterScenes(App& /*app*/, engine::SceneManager& scenes) {
  scenes.Register("Gallery", [](engine::Scene& s) { engine::BuildWidgetGallery(s); });
}

std::string FirstSceneName() { return "Gallery"; }

}  // namespace tw::app
