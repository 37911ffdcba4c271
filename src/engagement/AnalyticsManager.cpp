/*
 * Reports play, ads and sessions along two paths: _AddIntoFirebase queues events that are flushed
 * in batches to the analytics service, and SendAttribution passes single events to the attribution
 * service. Both hold their events until data may be collected. StartUp waits for that consent,
 * starts attribution, closes or resumes the session stored by the previous run and then releases
 * what was held. After that Update drives the session and flush deadlines. Session state is kept
 * in MySettings, so that a later run can finish a session this one left open.
 */
#include "engagement/AnalyticsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engagement/FirebaseManager.h"
#include "engine/core/Bind.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "frame/AppInfo.h"
#include "frame/BuildSettings.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "frame/NetworkManager.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"
#include "utility/MySettings.h"
#include "utility/MyTime.h"

namespace tw {

namespace {

using Utility::MyTime;

constexpr const char* kTag = "Analytics";

// Indexed by the value of EEvent, so the order must follow the enum; an entry inserted in one
// alone would shift the names of all later events. The tables below depend on their enums in the
// same way.
constexpr std::array<const char*, 32> kEventNames = {"first_open",
                                                     "user_engagement",
                                                     "session_start",
                                                     "app_update",
                                                     "app_remove",
                                                     "os_update",
                                                     "app_clear_data",
                                                     "app_exception",
                                                     "notification_foreground",
                                                     "notification_receive",
                                                     "notification_open",
                                                     "dynamic_link_firt_open",
                                                     "dynamic_link_app_open",
                                                     "dynamic_link_app_update",
                                                     "app_reopen",
                                                     "game_update",
                                                     "session_length",
                                                     "session_with_connectivity",
                                                     "session_without_connectivity",
                                                     "age_gate",
                                                     "emu_boot",
                                                     "leaderboard",
                                                     "ad_init",
                                                     "ad_complete",
                                                     "pause_start",
                                                     "pause_duration",
                                                     "saves_used",
                                                     "ad_request",
                                                     "ad_impression",
                                                     "ad_banner_clicked",
                                                     "ad_interstitial_clicked",
                                                     "ad_native_clicked"};
constexpr std::array<const char*, 9> kParamNames = {
    "ses_id", "timestamp",         "age",         "sec_since_startup", "num_sec",
    "type",   "with_connectivity", "app_version", "num_save"};
constexpr std::array<const char*, 12> kPropertyNames = {
    "App_Version", "Device_Model", "Gender",  "Age",       "Interests", "New",
    "Established", "OS_Version",   "user_id", "fcm_token", "soft_ver",  "sex"};
constexpr std::array<const char*, 4> kAdTypeNames = {"banner", "interstitial", "native", "incent"};
constexpr std::array<const char*, 6> kLocationNames = {"mainMenu", "adImpression", "saveSlot",
                                                       "loadSlot", "rewind",       "startNewGame"};

template <size_t N, class E>
std::string NameIn(const std::array<const char*, N>& names, E value) {
  // A negative value becomes a huge index here, so it too fails the range test and gives an empty
  // name.
  auto i = static_cast<size_t>(value);
  return i < N ? names[i] : std::string();
}

// Accepts only text that is a number to its end: "120" gives 120, while "12x", empty text or an
// overflowing number gives 0, which the session code takes as not set.
int64_t ReadInt64(const char* key) {
  std::string text = Utility::MySettings::GetString(key, "0");
  try {
    size_t used = 0;
    int64_t value = std::stoll(text, &used);
    return used == text.size() ? value : 0;
  } catch (...) {
    return 0;
  }
}

// Stored as text because a time in milliseconds, such as 1700000000000, does not fit in 32 bits.
void WriteInt64(const char* key, int64_t value) {
  Utility::MySettings::SetString(key, std::to_string(value));
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

int64_t Now() { return MyTime::CurrentUnixTime(); }

// Null without a device or without a service on it, so callers test the result.
platform::AttributionService* Attribution() {
  auto* device = Utility::MyDevice::Get();
  return device ? device->attribution.get() : nullptr;
}

}  // namespace

std::string AnalyticsManager::Name(EEvent e) { return NameIn(kEventNames, e); }
std::string AnalyticsManager::Name(EParam p) { return NameIn(kParamNames, p); }
std::string AnalyticsManager::Name(EProperty p) { return NameIn(kPropertyNames, p); }
std::string AnalyticsManager::Name(EAdType t) { return NameIn(kAdTypeNames, t); }
std::string AnalyticsManager::Name(AdLocation l) { return NameIn(kLocationNames, l); }

// --- start-up

void AnalyticsManager::OnEnable() {
  // Start calls this again in case NetworkManager did not exist yet when the object was enabled;
  // listening_ keeps the handler from being added twice.
  if (isDuplicate() || listening_) return;
  if (auto* network = NetworkManager::instance()) {
    listening_ = true;
    network->internetConnectChanged.Add(
        engine::Bind(this, &AnalyticsManager::OnInternetConnectChanged));
  }
}

void AnalyticsManager::Start() {
  if (isDuplicate()) return;
  OnEnable();
  StartTask(StartUp());
}

// Runs once per start as a coroutine. There is no wait between setting attributionStarted_ and the
// loop near the end, so Update cannot run while the session is half restored.
engine::Task AnalyticsManager::StartUp() {
  if (auto* firebase = FirebaseManager::instance()) firebase->CheckDepencies();
  while (!GameConfigs::CanCollectData()) co_await engine::NextFrame();

  if (auto* attribution = Attribution()) {
    attribution->SetDebug(false);
    attribution->Init(BuildSettings::Get("attributionDevKey"), AppInfo::Identifier(), this);
    attribution->Start();
  }
  // Must be set before the session calls below, or SendAttribution would put their events in the
  // held queue. It is set even without an attribution service, because Update also waits for it.
  attributionStarted_ = true;

  int64_t start = ReadInt64(kSessionStart);
  int64_t pause = ReadInt64(kSessionPause);
  int64_t end = ReadInt64(kSessionEnd);
  // A session whose stored end has passed is closed at its last pause; otherwise it goes on with
  // its old start. With start 1000, pause 61000 and end 90000, a launch at 100000 reports 60
  // seconds and opens a new session, while a launch at 80000 resumes the old one.
  if (start > 0 && pause > 0 && end > 0 && end < Now()) {
    SessionEnd(pause);
    SessionStart(0);
  } else {
    SessionStart(start);
  }
  // What was reported before consent goes out now, in order, with the session it belongs to:
  // when it was made there was none yet in this run. The batch queue waits for the same stamp.
  const Values session = SessionStamp();
  for (Event& event : mListEvent)
    if (auto stamp = event.Data.find(Name(EParam::ses_id)); stamp != event.Data.end())
      stamp->second = session.begin()->second;
  while (!heldAttribution_.empty()) {
    // Taken out of the queue before it is sent, so the entry is owned here and the loop always
    // shrinks the queue.
    auto [name, values] = std::move(heldAttribution_.front());
    heldAttribution_.pop_front();
    if (auto stamp = values.find(Name(EParam::ses_id)); stamp != values.end())
      stamp->second = session.begin()->second;
    SendAttribution(name, std::move(values));
  }

  // AppReOpen sets user properties as well as queueing events, so it waits until Firebase is
  // initialised and collecting.
  for (;;) {
    FirebaseManager* firebase = FirebaseManager::instance();
    if (firebase && firebase->isFBinit() > 0 && firebase->isCollecting()) break;
    co_await engine::NextFrame();
  }
  AppReOpen();
}

// --- queueing and sessions

void AnalyticsManager::_AddIntoFirebase(EEvent type, Values data) {
  mListEvent.push_back({type, std::move(data)});
  // A full batch is flushed at once; below that, each new event pushes the deadline back, so a
  // steady trickle goes out when the count is reached or after a quiet period.
  if (static_cast<int32_t>(mListEvent.size()) >= EVENT_FLUSH_NUMBER)
    _FlushFirebaseEvents();
  else
    mFlushTargetTime = Now() + EVENT_FLUSH_TIME;
  // A reported event counts as activity and extends the session.
  _CalculateSessionEndTime();
}

// The deadline is the timeout from now but no later than the start of tomorrow. With a 30-minute
// timeout, activity ten minutes before midnight sets it to midnight.
void AnalyticsManager::_CalculateSessionEndTime() {
  int64_t now = Now();
  sessionEndTime =
      now + std::min<int64_t>(SESSION_TIMEOUT_DURATION, MyTime::TomorrowUnixTime() - now);
}

void AnalyticsManager::OnPlayerAction() {
  // Without a running session the deadline is -1 and must stay so, or Update would not start the
  // next one.
  if (sessionEndTime > 0) _CalculateSessionEndTime();
}

// Zero or less starts a session now; a positive value keeps the start of a resumed one, and so its
// full length.
void AnalyticsManager::SessionStart(int64_t start) {
  int64_t now = Now();
  if (start <= 0) start = now;
  // The id joins the app-open count and the start: count 3 and start 1700000000000 give
  // "ses3_1700000000000".
  Utility::MySettings::SetString(kSessionId, fmt::format("ses{}_{}", CacheCountAppOpen(), start));
  // Counted from now, not from start, so a resumed session also gets its minimum period in this
  // run.
  mSessionTargetMinTime = now + SESSION_MIN_DURATION;
  sessionEndTime = now + SESSION_TIMEOUT_DURATION;
  mSessionTargetNewTime = -1;
  WriteInt64(kSessionStart, start);
  WriteInt64(kSessionEnd, sessionEndTime);
  Utility::MySettings::SetInt(kSessionSave, 0);
}

// A positive endTime closes a session left by an earlier run at that moment; zero closes the
// current one now.
void AnalyticsManager::SessionEnd(int64_t endTime) {
  int64_t start = ReadInt64(kSessionStart);
  int64_t end = endTime > 0 ? endTime : Now();
  // No session is cached (0): there is nothing to end, rather than a session since 1970.
  if (end < start || start <= 0 || end < 0) return;
  // The minimum length applies only to a session ending now; one closed at a stored time is
  // reported however short it was.
  if (endTime <= 0 && end - start < SESSION_MIN_DURATION) return;
  Values length = SessionStamp();
  // Times are in milliseconds, and the division drops the remainder: 95500 is reported as 95.
  length[Name(EParam::num_sec)] = std::to_string((end - start) / 1000);
  _AddIntoFirebase(EEvent::session_length, length);
  SendAttribution(Name(EEvent::session_length), length);
  // The resets come after the event is queued, because _AddIntoFirebase moves sessionEndTime
  // forward and would undo them.
  WriteInt64(kSessionStart, 0);
  WriteInt64(kSessionEnd, 0);
  mSessionTargetMinTime = -1;
  sessionEndTime = -1;
  // Lets Update open the next session about a second later.
  mSessionTargetNewTime = Now() + 1000;
  Values saves = SessionStamp();
  // Read before the counter is cleared below, so the saves are reported with the session that made
  // them.
  saves[Name(EParam::num_save)] = std::to_string(Utility::MySettings::GetInt(kSessionSave, 0));
  SendAttribution(Name(EEvent::saves_used), saves);
  Utility::MySettings::SetInt(kSessionSave, 0);
}

void AnalyticsManager::Update() {
  int64_t now = Now();
  bool pointerDown = false;
  if (auto* events = engine::EventSystem::current()) pointerDown = events->IsPointerDown();
  // Only the change from up to down counts, so a held pointer does not keep extending the session.
  bool pressed = pointerDown && !pointerWasDown_;
  // Tracked even before consent, so that a pointer already held when sessions begin is not taken
  // for a new press.
  pointerWasDown_ = pointerDown;
  // Sessions begin with consent; events queued before it only move the flush deadline.
  if (!attributionStarted_) return;

  // Three phases: within the minimum period nothing can end the session; with no deadline set, the
  // next start is awaited; otherwise presses extend the session and a passed deadline ends it.
  if (mSessionTargetMinTime > 0) {
    if (mSessionTargetMinTime < now) mSessionTargetMinTime = -1;
  } else if (sessionEndTime <= 0) {
    if (mSessionTargetNewTime > 0 && mSessionTargetNewTime < now) SessionStart(0);
  } else {
    // Done before the timeout test, so a press in the very frame in which the deadline is found
    // passed still saves the session.
    if (pressed) _CalculateSessionEndTime();
    if (sessionEndTime < now) SessionEnd(0);
  }
  if (mFlushTargetTime > 0 && mFlushTargetTime < now) _FlushFirebaseEvents();
}

// Each early return leaves both the queue and the deadline untouched, so events are kept and
// Update tries again on the next frame once the deadline has passed.
void AnalyticsManager::_FlushFirebaseEvents() {
  if (!GameConfigs::CanCollectData() || !GameManager::instance()) return;
  FirebaseManager* firebase = FirebaseManager::instance();
  // Events logged before collection is on would be dropped by the service.
  if (!firebase || firebase->isFBinit() <= 0 || !firebase->isCollecting()) return;
  auto* device = Utility::MyDevice::Get();
  auto* service = device ? device->analytics.get() : nullptr;
  if (!service) return;
  std::string name = fmt::format("firebase-{}", AppInfo::ProductName());
  for (const Event& event : mListEvent) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // Values are sent as JSON strings, numbers included, since Values holds text.
    for (const auto& [key, value] : event.Data) values[key] = value;
    // The replace handler puts a substitute character in place of invalid UTF-8; the default
    // handler would throw and break off the flush midway.
    service->LogEvent(
        name, Lower(Name(event.Type)),
        values.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  }
  mListEvent.clear();
  mFlushTargetTime = -1;
}

void AnalyticsManager::OnApplicationPause(bool paused) {
  if (!paused) return;
  // Remembered in case the app never comes back: the next StartUp uses this time as the end of the
  // session. Without a stored session there is nothing to mark.
  if (ReadInt64(kSessionStart) > 0) WriteInt64(kSessionPause, Now());
  _FlushFirebaseEvents();
}

void AnalyticsManager::OnDestroy() {
  // A duplicate must not add to the count kept for the real instance.
  if (isDuplicate()) return;
  if (Utility::MySettings::Store())
    Utility::MySettings::SetInt(kFistSession, Utility::MySettings::GetInt(kFistSession, 1) + 1);
}

void AnalyticsManager::AppReOpen() {
  if (!Utility::MySettings::Store()) return;
  // The first run only stores 1 and reports nothing. The second finds 1, reports app_reopen and
  // stores 2.
  int32_t opens = Utility::MySettings::GetInt(kAppOpenKey, 0);
  if (opens == 0) {
    Utility::MySettings::SetInt(kAppOpenKey, 1);
    return;
  }
  _AddIntoFirebase(EEvent::app_reopen, {{Name(EParam::timestamp), std::to_string(Now())}});
  Utility::MySettings::SetInt(kAppOpenKey, opens + 1);
  // The version text, so that an update is seen (the package identifier never changes).
  const std::string version = AppInfo::Version();
  const std::string last = Utility::MySettings::GetString(kLastVersion, "");
  // With no earlier version stored there is nothing to compare, so no update is reported.
  if (!last.empty() && last != version)
    _AddIntoFirebase(EEvent::game_update, {{Name(EParam::app_version), version}});
  Utility::MySettings::SetString(kLastVersion, version);
  UpdateUserProperties(std::nullopt, std::nullopt);
}

// Gives exactly one entry, even when no id is stored; StartUp relies on this when it reads the
// first value.
AnalyticsManager::Values AnalyticsManager::SessionStamp() const {
  return {{Name(EParam::ses_id), Utility::MySettings::GetString(kSessionId, "")}};
}

void AnalyticsManager::SendAttribution(const std::string& name, Values values) {
  if (!attributionStarted_) {
    // At the limit the oldest event is dropped, so the most recent ones survive a long wait for
    // consent.
    if (heldAttribution_.size() >= kMaxHeldAttribution) heldAttribution_.pop_front();
    heldAttribution_.emplace_back(name, std::move(values));
    return;
  }
  // Consent withdrawn in this run: nothing more goes out.
  if (!GameConfigs::CanCollectData()) return;
  if (auto* attribution = Attribution()) attribution->SendEvent(Lower(name), values);
}

// --- reports

void AnalyticsManager::AdInitialize() {
  // The exchange sets the mark and tests its old value in one step, so repeated calls report once
  // per instance.
  if (std::exchange(mIsAdInit, true)) return;
  _AddIntoFirebase(EEvent::ad_init, {});
}

void AnalyticsManager::AdComplete() {
  if (std::exchange(mIsAdInitCompleted, true)) return;
  _AddIntoFirebase(EEvent::ad_complete, {});
}

void AnalyticsManager::AdRequest(EAdType type) {
  Values v = SessionStamp();
  v[Name(EParam::timestamp)] = std::to_string(Now());
  v[Name(EParam::type)] = Name(type);
  _AddIntoFirebase(EEvent::ad_request, v);
  SendAttribution(Name(EEvent::ad_request), v);
}

void AnalyticsManager::AdImpression(EAdType type) {
  Values v = SessionStamp();
  v[Name(EParam::timestamp)] = std::to_string(Now());
  v[Name(EParam::type)] = Name(type);
  _AddIntoFirebase(EEvent::ad_impression, v);
  // Attribution receives two events of its own for an impression, a completed view and the end of
  // the view, instead of the ad_impression queued above.
  sendAppsFlyerAdViewEvent("successful_view", "launch_game", "", type, AdLocation::adImpression);
  sendAppsFlyerContentViewEndEvent(type, AdLocation::adImpression);
}

void AnalyticsManager::EmulationBoot() {
  if (std::exchange(mIsEmulationBooted, true)) return;
  double since = engine::Runtime::Exists() ? engine::Runtime::Get().time().realtimeSinceStartup : 0;
  // Whole seconds, cut off rather than rounded: 12.8 becomes "12". Without a runtime it is 0.
  Values v{{Name(EParam::sec_since_startup), std::to_string(static_cast<int64_t>(since))}};
  _AddIntoFirebase(EEvent::emu_boot, v);
  SendAttribution(Name(EEvent::emu_boot), v);
}

void AnalyticsManager::LeaderboardOpen() {
  Values v = SessionStamp();
  v[Name(EParam::timestamp)] = std::to_string(Now());
  _AddIntoFirebase(EEvent::leaderboard, v);
}

void AnalyticsManager::PauseMenuOpen() {
  int64_t now = Now();
  Values v = SessionStamp();
  v[Name(EParam::timestamp)] = std::to_string(now);
  _AddIntoFirebase(EEvent::pause_start, v);
  SendAttribution(Name(EEvent::pause_start), v);
  // Kept for PauseMenuClose, which turns it into a duration.
  mPauseMenuOpenTime = now;
}

void AnalyticsManager::PauseMenuClose() {
  // -1 means no open menu is being timed, so a close without an open, or a second close, reports
  // nothing.
  if (mPauseMenuOpenTime < 0) return;
  int64_t now = Now();
  Values v = SessionStamp();
  v[Name(EParam::timestamp)] = std::to_string(now);
  v[Name(EParam::num_sec)] = std::to_string((now - mPauseMenuOpenTime) / 1000);
  _AddIntoFirebase(EEvent::pause_duration, v);
  SendAttribution(Name(EEvent::pause_duration), v);
  mPauseMenuOpenTime = -1;
}

// SessionStart and SessionEnd set this counter back to 0, so it covers one session.
void AnalyticsManager::CountSave() {
  if (Utility::MySettings::Store())
    Utility::MySettings::SetInt(kSessionSave, Utility::MySettings::GetInt(kSessionSave, 0) + 1);
}

// An absent argument leaves the remembered value as it is, while the version and token are
// refreshed on every call.
void AnalyticsManager::UpdateUserProperties(const std::optional<std::string>& userId,
                                            const std::optional<std::string>& gender) {
  FirebaseManager* firebase = FirebaseManager::instance();
  userProperties[Name(EProperty::soft_ver)] = AppInfo::Version();
  userProperties[Name(EProperty::fcm_token)] = firebase ? firebase->Token() : "";
  if (userId) userProperties[Name(EProperty::user_id)] = *userId;
  if (gender) userProperties[Name(EProperty::sex)] = *gender;
  // Kept until consent; the reopen after consent sets them again.
  if (!GameConfigs::CanCollectData()) return;
  auto* device = Utility::MyDevice::Get();
  auto* service = device ? device->analytics.get() : nullptr;
  if (!service) return;
  service->SetUserProperty(Name(EProperty::soft_ver), AppInfo::Version());
  service->SetUserProperty(Name(EProperty::fcm_token), userProperties[Name(EProperty::fcm_token)]);
  if (userId) service->SetUserProperty(Name(EProperty::user_id), *userId);
  if (gender) service->SetUserProperty(Name(EProperty::sex), *gender);
}

// An offline period is reported only when the connection returns, with the session stamp taken at
// the loss, which may belong to an earlier session by then. A further loss before that replaces
// the stamp.
void AnalyticsManager::OnInternetConnectChanged(bool isConnect) {
  Values now = SessionStamp();
  if (isConnect) {
    if (trackdisconnect) {
      SendAttribution(Name(EEvent::session_without_connectivity), *trackdisconnect);
      // Cleared so that another connect notice without a loss in between does not report it again.
      trackdisconnect.reset();
    }
    SendAttribution(Name(EEvent::session_with_connectivity), now);
  } else {
    trackdisconnect = now;
  }
}

void AnalyticsManager::SendRewindEvent(const std::string& status) {
  SendAttribution("rewind", {{"rewind_status", status}});
}

void AnalyticsManager::sendAppsFlyerAdViewEvent(const std::string& viewComplete,
                                                const std::string& contentType,
                                                const std::string& adId, EAdType type,
                                                AdLocation location) {
  SendAttribution("ad_view", {{"adLocation", Name(location)},
                              {"af_ad_type", Name(type)},
                              {"view_complete", viewComplete},
                              {"content_type", contentType},
                              {"ad_id", adId}});
}

void AnalyticsManager::sendAppsFlyerContentViewEndEvent(EAdType type, AdLocation location) {
  SendAttribution("sd_content_view_end",
                  {{"adLocation", Name(location)}, {"af_ad_type", Name(type)}});
}

void AnalyticsManager::sendAppsFlyerAdClickEvent(const std::string& adId) {
  SendAttribution("ad_cpp_click", {{"source", GameConfigs::gameName}, {"ad_id", adId}});
}

void AnalyticsManager::printDebugDictionary(const Values& values) {
  for (const auto& [key, value] : values)
    platform::Log(platform::LogLevel::Debug, kTag, std::string(key).append(": ").append(value));
}

}  // namespace tw
