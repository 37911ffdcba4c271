// The analytics and push-messaging service of this machine. Events and user properties go to
// "analytics.jsonl" in the data folder, push registrations, tokens and topics to "push.jsonl";
// nothing leaves the machine. The service is always available; a token is made up once token
// registration is on and a handler listens. Main thread only.
#pragma once

#include <deque>
#include <functional>

#include "platform/AnalyticsService.h"
#include "platform/desktop/JsonLines.h"

namespace tw::platform::desktop {

class RecordedAnalytics final : public AnalyticsService {
 public:
  RecordedAnalytics(const std::filesystem::path& folder, const Clock& clock)
      : analytics_(folder / "analytics.jsonl", clock), push_(folder / "push.jsonl", clock) {}

  void CheckDependencies(std::function<void(bool available)> done) override;
  void SetAnalyticsCollectionEnabled(bool on) override;
  void LogEvent(const std::string& name, const std::string& parameter,
                const std::string& value) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetTokenRegistrationOnInitEnabled(bool on) override;
  void SetMessagingHandlers(std::function<void(const std::string& token)> onToken,
                            std::function<void(const PushMessage&)> onMessage) override;
  void Subscribe(const std::string& topic) override;
  void Unsubscribe(const std::string& topic) override;
  void Poll() override;

 private:
  void MaybeIssueToken();

  JsonLines analytics_;
  JsonLines push_;
  bool collecting_ = false;
  bool registration_ = false;
  bool tokenIssued_ = false;
  std::function<void(const std::string&)> onToken_;
  std::function<void(const PushMessage&)> onMessage_;
  std::deque<std::function<void()>> pending_;
};

}  // namespace tw::platform::desktop
