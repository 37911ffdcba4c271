/*
 * Writes analytics and push calls as JSON lines and answers callers later. Answers are queued in
 * pending_ and run by Poll, so a callback is not entered from inside the call that caused it. The
 * collection switch holds back events and properties but not push records.
 */
#include "platform/desktop/RecordedAnalytics.h"

#include <fmt/format.h>

#include <random>

namespace tw::platform::desktop {

void RecordedAnalytics::CheckDependencies(std::function<void(bool)> done) {
  if (done) pending_.push_back([done = std::move(done)] { done(true); });
}

void RecordedAnalytics::SetAnalyticsCollectionEnabled(bool on) {
  if (collecting_ == on) return;
  collecting_ = on;
  analytics_.Append({{"collection", on}});
}

void RecordedAnalytics::LogEvent(const std::string& name, const std::string& parameter,
                                 const std::string& value) {
  // Collection off: the service drops what it is told, as a real one would.
  if (!collecting_) return;
  analytics_.Append({{"event", name}, {"parameter", parameter}, {"value", value}});
}

void RecordedAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  if (!collecting_) return;
  analytics_.Append({{"property", name}, {"value", value}});
}

void RecordedAnalytics::SetTokenRegistrationOnInitEnabled(bool on) {
  registration_ = on;
  push_.Append({{"tokenRegistration", on}});
  MaybeIssueToken();
}

void RecordedAnalytics::SetMessagingHandlers(std::function<void(const std::string&)> onToken,
                                             std::function<void(const PushMessage&)> onMessage) {
  onToken_ = std::move(onToken);
  onMessage_ = std::move(onMessage);
  MaybeIssueToken();
}

// Both setters call this, so registration and handler may come in either order; whichever
// completes the pair issues the token. tokenIssued_ keeps it to one token per object.
void RecordedAnalytics::MaybeIssueToken() {
  if (tokenIssued_ || !registration_ || !onToken_) return;
  tokenIssued_ = true;
  std::random_device random;
  std::string token = fmt::format("local-{:08x}{:08x}{:08x}", random(), random(), random());
  push_.Append({{"token", token}});
  pending_.push_back([this, token] {
    // The handler may have been replaced or cleared since the token was queued, so the current one
    // is looked up.
    if (onToken_) onToken_(token);
  });
}

void RecordedAnalytics::Subscribe(const std::string& topic) {
  push_.Append({{"subscribe", topic}});
}

void RecordedAnalytics::Unsubscribe(const std::string& topic) {
  push_.Append({{"unsubscribe", topic}});
}

void RecordedAnalytics::Poll() {
  // An empty queue of its own allocates: a frame with nothing to run makes none.
  if (pending_.empty()) return;
  std::deque<std::function<void()>> now;
  // Work queued by a callback lands in the emptied pending_ and waits for the next Poll.
  now.swap(pending_);
  for (auto& call : now) call();
}

}  // namespace tw::platform::desktop
