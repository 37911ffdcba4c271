// StartupNotice: tells the player, once, what the start-up had to repair (settings that could
// not be read and were reset). It waits until a scene takes input, and opens again in the next
// one when a scene change takes it away before the player pressed it. Main thread only.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace tw::app {

class StartupNotice : public engine::Component {
 public:
  // The keys of the dialog's title and content; empty: nothing to tell.
  std::string titleKey;
  std::string contentKey;

 protected:
  void Start() override;

 private:
  engine::Task Show();
  void OnPressed(const std::string& data);

  bool pressed_ = false;
};

}  // namespace tw::app
