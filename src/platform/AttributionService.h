// The install-attribution service: started once with the developer key and the app identifier,
// then told named events with text values. Main thread only.
#pragma once

#include <map>
#include <string>

namespace tw::platform {

class AttributionListener {
 public:
  virtual ~AttributionListener() = default;
  virtual void onConversionDataSuccess(const std::string& data) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& data) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class AttributionService {
 public:
  virtual ~AttributionService() = default;
  virtual void SetDebug(bool on) = 0;
  virtual void Init(const std::string& developerKey, const std::string& appId,
                    AttributionListener* listener) = 0;
  virtual void Start() = 0;
  virtual void SendEvent(const std::string& name,
                         const std::map<std::string, std::string>& values) = 0;
};

}  // namespace tw::platform
