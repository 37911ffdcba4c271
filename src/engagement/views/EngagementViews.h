// The screens of advertising and engagement: the house banner, the cross-promotion strip and the
// newsletter dialog.
// Main thread only.
#pragma once

namespace tw {

namespace engine {
class Object;
class Scene;
}  // namespace engine
class AnimatedImage;
class CrossPromoPane;

// A canvas over every other with the house banner, kept for the whole run.
engine::Object& BuildHouseBanner(engine::Scene& persistent);
// The strip under `parent`, filling it; `logoArea` is stretched when the strip hides.
CrossPromoPane& BuildCrossPromoStrip(engine::Object& parent, engine::Object* logoArea);
// One item of the strip.
AnimatedImage& BuildCrossPromoItem(engine::Object& parent);
engine::Object& BuildDialogSubscribeNews(engine::Object& root);
// "DialogSubscribeNews". Registering twice is harmless.
void RegisterEngagementTemplates();

}  // namespace tw
