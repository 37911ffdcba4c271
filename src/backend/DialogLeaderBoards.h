// The leaderboard, in the app's own dialogs, filled from the platform's game services through
// ServicesManager. DialogLeaderBoards is the full one: friends or everyone, today, this week or
// all time, the player's own row, and pages of rows loaded as the list reaches its end.
// DialogSocial is the simple one: everyone or friends, all time, one page. DialogLogin offers the
// sign-in button. Rows: PlayerLeaderboards (full dialog), LeaderboardUserController (simple).
// Player names come from the services and are shown as plain text. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "frame/BaseGameDialog.h"
#include "platform/GameServices.h"

namespace tw::engine {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace tw::engine

namespace tw {

class TapButtonController;

// One row of the full dialog.
class PlayerLeaderboards : public engine::Component {
 public:
  engine::Ref<engine::Text> textRank, textName, textScore;
  engine::Color mineColor{255, 226, 74, 255};  // the player's own row

  void SetInfo(int rank, const std::string& name, const std::string& score, bool isMine);

 private:
  std::optional<std::array<engine::Color, 3>> baseColors_;
};

// One row of the simple dialog.
class LeaderboardUserController : public engine::Component {
 public:
  engine::Color mFirstPlaceColor, mSecondPlaceColor, mThirdPlaceColor;
  engine::Ref<engine::Text> mRankText, mNameText, mScoreText;
  // The outlines of the three texts, shown on the player's own row.
  std::array<engine::Ref<engine::Object>, 3> outlines;

  void Init(int rank, const std::string& name, int64_t score, bool isMine);
};

class DialogLeaderBoards : public BaseGameDialog {
 public:
  using RowTemplate = std::function<PlayerLeaderboards&(engine::Object& parent)>;
  static constexpr float TIME_OUT_LOADING = 10.0f;
  static constexpr double kMorePageDelay = 1.5;  // seconds after a full page before the next

  std::array<std::string, 2> mGlobalSprite, mFriendSprite, mDayActiveSprite;
  engine::Ref<engine::Object> obIconLoading;
  engine::Ref<engine::Button> btnGlobals;
  engine::Ref<engine::Object> bgFakeGlobal;
  engine::Ref<engine::Button> btnFriends;
  engine::Ref<engine::Object> bgFakeFriend;
  engine::Ref<engine::Button> btnToday, btnThisWeek, btnAllTIme;
  engine::Ref<engine::Button> btnDone;
  engine::Ref<engine::Object> obList;
  RowTemplate templatePlayer;
  engine::Ref<PlayerLeaderboards> myInfo;
  engine::Ref<engine::ScrollRect> scroolRect;
  // Shown over the list when the services gave no page, or the board has no scores.
  engine::Ref<engine::Object> obNotice;
  engine::Ref<engine::Text> txtNotice;
  platform::LeaderboardScoreData mCurrentScoreData;
  platform::LeaderboardScoreData mUserScoreData;
  std::string m_userID;
  bool isGlobal = true;
  int timeSpanType = -1;  // 0 today, 1 this week, 2 all time
  bool isNeedLoadMorePlayer = false;
  bool isLeaderBoardLoaded = false, isPlayerLeaderBoardLoaded = false;
  float timeoutLoading = TIME_OUT_LOADING;

  [[nodiscard]] static platform::LeaderboardTimeSpan SpanOf(int timeSpan);

  void OnOpen(const CustomData& data) override;
  void Init();
  void UpdateUI(bool global, int timeSpan);
  void LoadLeaderBoard(bool global, int timeSpan);
  void OnGlobalsClick();
  void OnFriendClick();
  void OnTodayClick();
  void OnThisWeekClick();
  void OnAllTimesClick();
  void OnDoneClick() { OnCloseClicked(std::string(BUTTON_ACTION_CLOSE)); }
  void OnLoadPlayerScoreDataCallback(const platform::LeaderboardScoreData& data);
  void ShowUserContents(const std::vector<platform::GameServicesProfile>& profiles);
  void LoadScoresCallback(const platform::LeaderboardScoreData& data);
  void ShowContents(const std::vector<platform::GameServicesProfile>& profiles);
  [[nodiscard]] const platform::LeaderboardScore* FindUserScore(const std::string& playerId) const;
  void SetUserInfo(int rank, const std::string& name, const std::string& score);
  void AddPlayerToLeaderBoard(int rank, const std::string& name, const std::string& score,
                              bool isMine);
  void ClearLeaderboardContents();
  void OnGoToTopRankClick();
  // Forty made-up rows, for looking at the layout.
  void FakeInit();

  // The rows shown now, top first.
  [[nodiscard]] std::vector<PlayerLeaderboards*> Rows() const;

 protected:
  void Start() override;
  void OnUpdateDialog() override;

 private:
  [[nodiscard]] engine::Task GoToTop();
  void SetControlsInteractable(bool on);
  void ShowNotice(const char* key);
  // The tab and time buttons' look for a choice.
  void ShowTab(engine::Button* tab, engine::Object* background, const std::string& sprite,
               bool selected);
  void ShowTime(engine::Button* button, bool selected);
  // Each answer belongs to the request that was made last; older ones are dropped.
  unsigned request_ = 0;
};

class DialogSocial : public BaseGameDialog {
 public:
  using RowTemplate = std::function<LeaderboardUserController&(engine::Object& parent)>;

  engine::Ref<TapButtonController> mGlobalTap, mFriendTap;
  engine::Ref<engine::Object> mLeaderBoardContentTf;
  RowTemplate LeaderboardTemplate;
  engine::Signal<engine::Object&> onInviteBtnClicked;
  platform::LeaderboardScoreData mCurrentScoreData;
  engine::Ref<engine::Object> obNotice;
  engine::Ref<engine::Text> txtNotice;

  void OnOpen(const CustomData& data) override;
  void OpenAndInit();
  void LoadLeaderBoard(bool global);
  void ShowGlobalLeaderboard();
  void ShowFriendLeaderboard();
  void LoadScoresCallback(const platform::LeaderboardScoreData& data);
  void ShowContents(const std::vector<platform::GameServicesProfile>& profiles);
  [[nodiscard]] const platform::LeaderboardScore* FindUserScore(const std::string& playerId) const;
  void ClearLeaderboardContents();
  void OnInviteClicked();
  void OnDoneClick() { OnCloseClicked(std::string(BUTTON_ACTION_CLOSE)); }
  // The tabs' buttons press the tab controllers.
  void OnGlobalTabClicked();
  void OnFriendTabClicked();

  [[nodiscard]] std::vector<LeaderboardUserController*> Rows() const;

 private:
  void ShowNotice(const char* key);
  unsigned request_ = 0;
};

class DialogLogin : public BaseGameDialog {
 public:
  engine::Ref<engine::Object> mBtnGooglePlus, mBtnGameCenter;

  void OnOpen(const CustomData& data) override;
  void OnCloseButton() { OnCloseClicked(std::string(BUTTON_ACTION_CLOSE)); }
};

}  // namespace tw
