// The version label: centres its text and leaves it empty. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace tw::engine {
class Text;
}

namespace tw {

class buildVersion : public engine::Component {
 protected:
  void Start() override;

 private:
  engine::Ref<engine::Text> versionLabel;
};

}  // namespace tw
