// The consent dialogs' templates, registered by name, and the scene "AgeGate". Main thread only.
#pragma once

namespace tw::engine {
class Scene;
}

namespace tw {

void RegisterConsentTemplates();
void BuildAgeGateScene(engine::Scene& scene);

}  // namespace tw
