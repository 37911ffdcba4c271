/*
 * Brings up analytics and push messaging in stages and keeps the push token and topics in step
 * with the settings. CheckDepencies starts a waiting task and asks the service whether it is
 * usable; the answer lands in isFBinit_, which the task watches, while Update polls the service
 * each frame. Topics go through KeepTopic, which compares the wanted name with the stored one, and
 * LeaveTopics empties those records again.
 */
#include "engagement/FirebaseManager.h"

#include "backend/AccountManager.h"
#include "engagement/AgeGatePolicy.h"
#include "engagement/NotificationManager.h"
#include "engine/core/Bind.h"
#include "frame/AppInfo.h"
#include "frame/GameConfigs.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"
#include "utility/MySettings.h"

namespace tw {

namespace {

constexpr const char* kTag = "Firebase";

// Null without a device or an analytics service, so callers test the result on each use.
platform::AnalyticsService* Service() {
  auto* device = Utility::MyDevice::Get();
  return device ? device->analytics.get() : nullptr;
}

}  // namespace

std::string FirebaseManager::AppVersionTopic(std::string_view version) {
  std::string digits;
  for (char c : version)
    if (c != '.') digits += c;
  return "App_Version_Android_" + digits;
}

void FirebaseManager::CheckDepencies() {
  // Only the first call gets past this line; a repeat would start a second waiting task.
  if (std::exchange(checked_, true)) return;
  StartTask(StartServices());
  platform::AnalyticsService* service = Service();
  if (!service) {
    // Zero also releases the task just started, which would otherwise wait on -1 for good.
    isFBinit_ = 0;
    return;
  }
  engine::Ref<FirebaseManager> self(this);
  service->CheckDependencies([self](bool available) {
    if (FirebaseManager* m = self.get()) m->isFBinit_ = available ? 1 : 0;
  });
}

void FirebaseManager::Update() {
  if (platform::AnalyticsService* service = Service()) service->Poll();
}

// The order matters: first the service's answer, then consent, tested every half second, and only
// then collection. An underage player's run ends after that, before token registration and the
// message handlers.
engine::Task FirebaseManager::StartServices() {
  while (isFBinit_ < 0) co_await engine::NextFrame();
  if (isFBinit_ == 0) co_return;
  while (!GameConfigs::CanCollectData()) co_await engine::RealSeconds(0.5);
  // Fetched only after the waits, as the service may have changed in the meantime.
  platform::AnalyticsService* service = Service();
  if (!service) co_return;
  service->SetAnalyticsCollectionEnabled(true);
  collecting_ = true;
  if (AccountManager::AgeType() == GameConfigs::TYPE_AGE::underage) co_return;
  service->SetTokenRegistrationOnInitEnabled(true);
  service->SetMessagingHandlers(engine::Bind(this, &FirebaseManager::OnTokenReceived),
                                engine::Bind(this, &FirebaseManager::OnMessageReceived));
}

// The token is stored even while notifications are off, so SetToken can load it later; only the
// copy in memory depends on the setting.
void FirebaseManager::OnTokenReceived(const std::string& newToken) {
  Utility::MySettings::SetString(KEY_FIREBASE_TOKEN, newToken);
  token = NotificationManager::IsNotificationEnabled() ? newToken : std::string();
}

void FirebaseManager::OnMessageReceived(const platform::PushMessage& message) {
  std::string data;
  for (const auto& [key, value] : message.data)
    data.append(key).append("=").append(value).append(" ");
  platform::Log(platform::LogLevel::Info, kTag, "message from " + message.from + ": " + data);
}

void FirebaseManager::SetToken() { token = Utility::MySettings::GetString(KEY_FIREBASE_TOKEN, ""); }

void FirebaseManager::ClearToken() {
  // Saved before clearing, so that SetToken can bring it back.
  Utility::MySettings::SetString(KEY_FIREBASE_TOKEN, token);
  token.clear();
}

void FirebaseManager::DropToken() {
  if (Utility::MySettings::HasKey(KEY_FIREBASE_TOKEN))
    Utility::MySettings::DeleteKey(KEY_FIREBASE_TOKEN);
  token.clear();
}

// Does nothing if the wanted topic is the remembered one. When version 1.2.3 becomes 1.2.4, it
// leaves "App_Version_Android_123", joins "App_Version_Android_124" and stores the new name.
// Without a settings store it does not subscribe, since the topic could not be remembered.
void FirebaseManager::KeepTopic(const char* key, const std::string& wanted) {
  if (!NotificationManager::IsNotificationEnabled()) return;
  platform::AnalyticsService* service = Service();
  if (!Utility::MySettings::Store() || !service) return;
  std::string remembered = Utility::MySettings::GetString(key, "");
  if (remembered == wanted) return;
  if (!remembered.empty()) service->Unsubscribe(remembered);
  service->Subscribe(wanted);
  Utility::MySettings::SetString(key, wanted);
}

void FirebaseManager::SubscribeGameAlias() {
  KeepTopic(subscribe_app_name, GameConfigs::gameAlias);
}

void FirebaseManager::SubscribeGameVersion() {
  KeepTopic(subscribe_app_version, AppVersionTopic(AppInfo::Version()));
}

void FirebaseManager::SubscribeAge(int32_t age) {
  // An age equal to STANDARD_AGE already belongs to the older group.
  KeepTopic(subscribe_age,
            age >= AgeGatePolicy::STANDARD_AGE ? "Equal_Or_Greater_Than_13" : "Under_13");
}

void FirebaseManager::SubscribeTopics() { StartTask(RunSubscribeTopics()); }
void FirebaseManager::UnsubscribeAll() { StartTask(RunUnsubscribeAll()); }

engine::Task FirebaseManager::RunSubscribeTopics() {
  co_await engine::RealSeconds(1);
  SubscribeGameAlias();
  SubscribeGameVersion();
}

engine::Task FirebaseManager::RunUnsubscribeAll() {
  co_await engine::RealSeconds(1);
  LeaveTopics();
}

// Unlike KeepTopic it does not ask whether notifications are enabled, so topics can be left after
// they are switched off. The emptied records make the next KeepTopic subscribe afresh.
void FirebaseManager::LeaveTopics() {
  platform::AnalyticsService* service = Service();
  for (const char* key : {subscribe_age, subscribe_app_name, subscribe_app_version}) {
    std::string remembered = Utility::MySettings::GetString(key, "");
    if (remembered.empty()) continue;
    if (service) service->Unsubscribe(remembered);
    Utility::MySettings::SetString(key, "");
  }
}

}  // namespace tw
