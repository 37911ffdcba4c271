// The templates of the generic dialogs. Each builds its dialog under an empty root and returns
// the panel. Main thread only.
#pragma once

#include "engine/core/Object.h"

namespace tw::engine {
class Scene;
}

namespace tw {

engine::Object& BuildDialog2Buttons(engine::Object& root);
// The alternative question: the two answers as full-width rows, for longer answers.
engine::Object& BuildDialog2Options(engine::Object& root);
engine::Object& BuildDialogConfirmation(engine::Object& root);
engine::Object& BuildDialogLoading(engine::Object& root);

// The scenes of the way in: the brand video ("Logo", the first scene) and "Loading".
void BuildLogoScene(engine::Scene& scene);
// "Splash": the logo over the start-up checks' progress bar.
void BuildSplashScene(engine::Scene& scene);
void BuildLoadingScene(engine::Scene& scene);

// The room a message gets: the factory fills it after the panel is laid out, so it is fixed and
// a long message shrinks to fit.
inline constexpr float kMessageHeight = 150;
// Likewise the title's ribbon.
inline constexpr float kTitleWidth = 640;
// And the buttons, whose labels are set with the message.
inline constexpr float kButtonWidth = 300;
inline constexpr float kOptionWidth = 460;

}  // namespace tw
