// The scenes of the app, by name, and the one it opens first. Main thread only.
#pragma once

#include <string>

namespace tw::engine {
class SceneManager;
}

namespace tw::app {

class App;

void RegisterScenes(App& app, engine::SceneManager& scenes);
[[nodiscard]] std::string FirstSceneName();

}  // namespace tw::app
