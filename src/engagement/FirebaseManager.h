// The analytics and push-messaging service: whether it is usable, analytics collection once the
// player has consented, a push token for a player old enough, and the push topics named after the
// game and the app version, each (un)subscribed only when it changes and remembered in the
// settings. Everything push-related is gated by NotificationManager::IsNotificationEnabled.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "frame/CindralSingleton.h"
#include "platform/AnalyticsService.h"

namespace tw {

class FirebaseManager : public CindralSingleton<FirebaseManager> {
 public:
  static constexpr const char* subscribe_age = "subscribe_age";
  static constexpr const char* subscribe_app_version = "subscribe_app_version";
  static constexpr const char* subscribe_app_name = "subscribe_app_name";
  static constexpr const char* KEY_FIREBASE_TOKEN = "KEY_FIREBASE_TOKEN";

  // Starts the services once consent is given, and asks the service whether it is usable.
  void CheckDepencies();
  // -1 not yet known, 0 unavailable, 1 available.
  [[nodiscard]] int32_t isFBinit() const { return isFBinit_; }
  // The push token while notifications are enabled, else empty.
  [[nodiscard]] const std::string& Token() const { return token; }
  // Analytics collection has been switched on (after consent).
  [[nodiscard]] bool isCollecting() const { return collecting_; }

  // After a second: the game topic, then the app-version topic.
  void SubscribeTopics();
  // After a second: every remembered topic unsubscribed and forgotten.
  void UnsubscribeAll();
  // The same at once.
  void LeaveTopics();
  void SetToken();
  void ClearToken();
  // Forgets the push token, the stored one too, so that a later switch-on does not take it back.
  void DropToken();
  void SubscribeAge(int32_t age);
  void SubscribeGameAlias();
  void SubscribeGameVersion();
  void OnTokenReceived(const std::string& newToken);
  void OnMessageReceived(const platform::PushMessage& message);

  // "App_Version_Android_123" for version 1.2.3.
  [[nodiscard]] static std::string AppVersionTopic(std::string_view version);

 protected:
  void Update() override;

 private:
  engine::Task StartServices();
  engine::Task RunSubscribeTopics();
  engine::Task RunUnsubscribeAll();
  void KeepTopic(const char* key, const std::string& wanted);

  std::string token;
  int32_t isFBinit_ = -1;
  bool checked_ = false;
  bool collecting_ = false;
};

}  // namespace tw
