// The attribution service of this machine: start-up and events go to "attribution.jsonl" in the
// data folder; nothing leaves the machine. The developer key is never written down.
// Main thread only.
#pragma once

#include "platform/AttributionService.h"
#include "platform/desktop/JsonLines.h"

namespace tw::platform::desktop {

class RecordedAttribution final : public AttributionService {
 public:
  RecordedAttribution(std::filesystem::path file, const Clock& clock)
      : record_(std::move(file), clock) {}

  void SetDebug(bool on) override { debug_ = on; }
  void Init(const std::string& developerKey, const std::string& appId,
            AttributionListener* listener) override;
  void Start() override;
  void SendEvent(const std::string& name,
                 const std::map<std::string, std::string>& values) override;

 private:
  JsonLines record_;
  bool debug_ = false;
  bool initialised_ = false;
  bool started_ = false;
};

}  // namespace tw::platform::desktop
