// Analytics, attribution and sessions: a queue of analytics events handed to the analytics
// service in batches, a second stream of events for the attribution service, play sessions with
// their own identifiers and length, and the analytics user properties. Nothing reaches either
// service before the player has accepted data collection: batched events wait in the queue, and
// attribution events wait beside it until the attribution service has been started.
// Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "frame/CindralSingleton.h"
#include "platform/AttributionService.h"
#include "utility/MySettings.h"

namespace tw {

class AnalyticsManager : public CindralSingleton<AnalyticsManager>,
                         public platform::AttributionListener {
 public:
  using Values = std::map<std::string, std::string>;

  enum class EEvent : int32_t {
    first_open,
    user_engagement,
    session_start,
    app_update,
    app_remove,
    os_update,
    app_clear_data,
    app_exception,
    notification_foreground,
    notification_receive,
    notification_open,
    dynamic_link_firt_open,
    dynamic_link_app_open,
    dynamic_link_app_update,
    app_reopen,
    game_update,
    session_length,
    session_with_connectivity,
    session_without_connectivity,
    age_gate,
    emu_boot,
    leaderboard,
    ad_init,
    ad_complete,
    pause_start,
    pause_duration,
    saves_used,
    ad_request,
    ad_impression,
    ad_banner_clicked,
    ad_interstitial_clicked,
    ad_native_clicked
  };
  enum class EParam : int32_t {
    ses_id,
    timestamp,
    age,
    sec_since_startup,
    num_sec,
    type,
    with_connectivity,
    app_version,
    num_save
  };
  enum class EProperty : int32_t {
    App_Version,
    Device_Model,
    Gender,
    Age,
    Interests,
    New,
    Established,
    OS_Version,
    user_id,
    fcm_token,
    soft_ver,
    sex
  };
  enum class EAdType : int32_t { banner = 0, interstitial = 1, native = 2, incent = 3 };
  enum class AdLocation : int32_t {
    mainMenu = 0,
    adImpression = 1,
    saveSlot = 2,
    loadSlot = 3,
    rewind = 4,
    startNewGame = 5
  };
  [[nodiscard]] static std::string Name(EEvent e);
  [[nodiscard]] static std::string Name(EParam p);
  [[nodiscard]] static std::string Name(EProperty p);
  [[nodiscard]] static std::string Name(EAdType t);
  [[nodiscard]] static std::string Name(AdLocation l);

  struct Event {
    EEvent Type;
    Values Data;
  };

  static constexpr int32_t EVENT_FLUSH_NUMBER = 5;
  static constexpr int64_t EVENT_FLUSH_TIME = 10'000;
  static constexpr int64_t SESSION_MIN_DURATION = 10'000;
  static constexpr int64_t SESSION_TIMEOUT_DURATION = 1'800'000;
  // Attribution events held before the service starts; older ones go first beyond this.
  static constexpr size_t kMaxHeldAttribution = 256;

  static constexpr const char* kAppOpenKey = "AppOpen";
  static constexpr const char* kSessionId = "SessionID";
  static constexpr const char* kSessionStart = "SessionStart";
  static constexpr const char* kSessionEnd = "SessionEnd";
  static constexpr const char* kSessionPause = "SessionPause";
  static constexpr const char* kSessionSave = "SessionSave";
  static constexpr const char* kLastVersion = "LastVersion";
  static constexpr const char* kFistSession = "FistSession";

  [[nodiscard]] static int32_t CacheCountAppOpen() {
    return Utility::MySettings::GetInt(kAppOpenKey, 0);
  }

  // --- what the rest of the app reports
  void AdInitialize();
  void AdComplete();
  void AdRequest(EAdType type);
  void AdImpression(EAdType type);
  void EmulationBoot();
  void LeaderboardOpen();
  void PauseMenuOpen();
  void PauseMenuClose();
  void CountSave();
  // Sets "soft_ver" and "fcm_token", and "user_id" and "sex" only when given.
  void UpdateUserProperties(const std::optional<std::string>& userId,
                            const std::optional<std::string>& gender);
  // The user properties as last set.
  std::map<std::string, std::string> userProperties;
  // While a session end time is set, moves it to 30 minutes from now, or to the next UTC
  // midnight when that comes first.
  void OnPlayerAction();
  void OnInternetConnectChanged(bool isConnect);
  void SendRewindEvent(const std::string& status);
  void sendAppsFlyerAdViewEvent(const std::string& viewComplete, const std::string& contentType,
                                const std::string& adId, EAdType type, AdLocation location);
  void sendAppsFlyerContentViewEndEvent(EAdType type, AdLocation location);
  void sendAppsFlyerAdClickEvent(const std::string& adId);
  void printDebugDictionary(const Values& values);

  // The conversion data of the attribution service is not used.
  void onConversionDataSuccess(const std::string&) override {}
  void onConversionDataFail(const std::string&) override {}
  void onAppOpenAttribution(const std::string&) override {}
  void onAppOpenAttributionFailure(const std::string&) override {}

  // --- state, as read by tests and the rate-us rule
  [[nodiscard]] const std::vector<Event>& queue() const { return mListEvent; }
  [[nodiscard]] bool attributionStarted() const { return attributionStarted_; }
  // Attribution events reported before consent, oldest first: name and values.
  [[nodiscard]] const std::deque<std::pair<std::string, Values>>& heldAttribution() const {
    return heldAttribution_;
  }
  [[nodiscard]] int64_t flushTargetTime() const { return mFlushTargetTime; }
  [[nodiscard]] int64_t sessionMinTime() const { return mSessionTargetMinTime; }
  [[nodiscard]] int64_t sessionNewTime() const { return mSessionTargetNewTime; }

  // Milliseconds since 1970 at which the session ends for inactivity; -1 while none is running.
  int64_t sessionEndTime = -1;

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  engine::Task StartUp();
  void _AddIntoFirebase(EEvent type, Values data);
  void _CalculateSessionEndTime();
  void SessionStart(int64_t start);
  void SessionEnd(int64_t end);
  void _FlushFirebaseEvents();
  void AppReOpen();
  void SendAttribution(const std::string& name, Values values);
  [[nodiscard]] Values SessionStamp() const;

  std::vector<Event> mListEvent;
  bool mIsAdInit = false;
  bool mIsAdInitCompleted = false;
  bool mIsEmulationBooted = false;
  int64_t mPauseMenuOpenTime = -1;
  int64_t mFlushTargetTime = -1;
  int64_t mSessionTargetMinTime = -1;
  int64_t mSessionTargetNewTime = -1;
  std::optional<Values> trackdisconnect;
  std::deque<std::pair<std::string, Values>> heldAttribution_;
  bool attributionStarted_ = false;
  bool pointerWasDown_ = false;
  bool listening_ = false;
};

}  // namespace tw
