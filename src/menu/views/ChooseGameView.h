// The scene "ChooseGame": the row of game covers under its title. Main thread only.
#pragma once

namespace tw {

namespace engine {
class Object;
class Scene;
}  // namespace engine

// One cover: a framed button whose picture a MyImageLoader fills.
engine::Object& BuildGameCover(engine::Object& parent);
void BuildChooseGameScene(engine::Scene& scene);

}  // namespace tw
