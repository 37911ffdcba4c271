// The analytics and push-messaging service: a dependency check, analytics events and user
// properties, and push tokens and topics. Completions and notifications are delivered from Poll,
// on the main thread. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace tw::platform {

struct PushMessage {
  std::string from;
  std::map<std::string, std::string> data;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  // `done` receives whether the service can be used.
  virtual void CheckDependencies(std::function<void(bool available)> done) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool on) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameter,
                        const std::string& value) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;

  virtual void SetTokenRegistrationOnInitEnabled(bool on) = 0;
  virtual void SetMessagingHandlers(std::function<void(const std::string& token)> onToken,
                                    std::function<void(const PushMessage&)> onMessage) = 0;
  virtual void Subscribe(const std::string& topic) = 0;
  virtual void Unsubscribe(const std::string& topic) = 0;

  virtual void Poll() = 0;
};

}  // namespace tw::platform
