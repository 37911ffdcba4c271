/*
 * Fills the leaderboard dialogs from answers that the game services deliver through callbacks. In
 * the full dialog a choice of tab or time span goes first to UpdateUI and then to LoadLeaderBoard,
 * which asks for the player's own score and for a page of scores; each answer leads to a profile
 * request, and the profiles become rows. Both steps compare the new choice with isGlobal and
 * timeSpanType, and the second overwrites them, so their order matters. OnUpdateDialog watches the
 * loaded flags to drive the loading icon, the buttons and the next page. The simple dialog follows
 * the same path from scores to rows without time spans or paging.
 */
#include "backend/DialogLeaderBoards.h"

#include <algorithm>

#include "backend/GoogleSignIn.h"
#include "backend/ServicesManager.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/theme/LocalizedText.h"
#include "engine/ui/theme/Theme.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

using platform::GameServicesProfile;
using platform::LeaderboardScore;
using platform::LeaderboardScoreData;
using platform::LeaderboardTimeSpan;

namespace {

constexpr engine::Color kUnselectedTimeLabel{23, 86, 255, 255};
constexpr engine::Color kSelectedTimeLabel{255, 255, 255, 255};
constexpr float kUnselectedTimeScale = 0.9f;

// The instance may be null, so callers test it before use.
ServicesManager* Services() { return ServicesManager::instance(); }

// Asks the game services for the profiles of the players in `data`. The answer is shown only
// while `owner` lives and its request counter `current` still has the value it has now: an
// answer to an earlier tab or time span is dropped.
template <class Dialog>
void LoadProfiles(Dialog* owner, const unsigned& current, const LeaderboardScoreData& data) {
  std::vector<std::string> ids;
  ids.reserve(data.scores.size());
  for (const auto& entry : data.scores) ids.push_back(entry.playerId);
  ServicesManager* services = Services();
  if (!services) return;
  // The number is copied, while `current` is captured by reference and read again when the answer
  // comes. If the request was 3 and a tab change has raised the counter to 4, the test 3 == 4
  // fails and the profiles are dropped. `current` must therefore be a member of `owner`, not a
  // local of the caller.
  const unsigned request = current;
  services->LoadUsersFromIDs(
      std::move(ids),
      engine::BindFn<void(std::vector<GameServicesProfile>)>(
          owner, [owner, &current, request](std::vector<GameServicesProfile> profiles) {
            if (request == current) owner->ShowContents(profiles);
          }));
}

// Gives null when the button, its "Label" object or the text on it is absent, so callers test the
// result.
engine::Text* LabelOf(engine::Button* button) {
  engine::Object* label = button ? button->object().Find("Label") : nullptr;
  return label ? label->Get<engine::Text>() : nullptr;
}

// An empty sprite name means no change: the button keeps the image it has.
void SetImage(engine::Button* button, const std::string& sprite) {
  if (!button || sprite.empty()) return;
  if (auto* image = button->object().Get<engine::Image>()) image->SetSprite(sprite);
}

void Show(engine::Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// --- rows

void PlayerLeaderboards::SetInfo(int rank, const std::string& name, const std::string& score,
                                 bool isMine) {
  engine::Text* texts[] = {textRank.get(), textName.get(), textScore.get()};
  // The texts' own colours are recorded once, before the first recolouring. Read on a later call,
  // they could already be mineColor, and a row reused for another player would never get its
  // normal look back.
  if (!baseColors_) {
    baseColors_.emplace();
    for (size_t i = 0; i < 3; ++i)
      (*baseColors_)[i] = texts[i] ? texts[i]->color() : engine::Color{255, 255, 255, 255};
  }
  // Rank 0 stands for no rank, as SetUserInfo passes it for a player without a score.
  if (texts[0]) texts[0]->SetPlainText(rank == 0 ? "---" : std::to_string(rank));
  // A name is the player's own choice: it is shown as it is, never read as markup.
  if (texts[1]) texts[1]->SetPlainText(name);
  // The score is compared as text: exactly "0" becomes dashes, and the "-----" placeholder passes
  // through unchanged.
  if (texts[2]) texts[2]->SetPlainText(score == "0" ? "-----" : score);
  for (size_t i = 0; i < 3; ++i)
    if (texts[i]) texts[i]->SetColor(isMine ? mineColor : (*baseColors_)[i]);
}

// Writes one row of the simple list. Here the score is a number and is printed as it is, so 0
// shows as "0" and not as dashes.
void LeaderboardUserController::Init(int rank, const std::string& name, int64_t score,
                                     bool isMine) {
  if (auto* t = mRankText.get()) t->SetPlainText(std::to_string(rank));
  if (auto* t = mNameText.get()) t->SetPlainText(name);
  if (auto* t = mScoreText.get()) t->SetPlainText(std::to_string(score));
  for (auto& outline : outlines) Show(outline.get(), isMine);
  // Only other players' rows get a place colour; the player's own row is marked by its outlines
  // instead. The range test also guards the index: rank 3 takes place[2], and rank 4 keeps the
  // text's present colour.
  if (!isMine && rank >= 1 && rank <= 3) {
    const engine::Color place[] = {mFirstPlaceColor, mSecondPlaceColor, mThirdPlaceColor};
    if (auto* t = mRankText.get()) t->SetColor(place[rank - 1]);
  }
  object().SetName(std::to_string(rank));
}

// --- the full dialog

LeaderboardTimeSpan DialogLeaderBoards::SpanOf(int timeSpan) {
  switch (timeSpan) {
    case 0:
      return LeaderboardTimeSpan::Daily;
    case 1:
      return LeaderboardTimeSpan::Weekly;
    // 2 is all time, and so is any value outside the known ones, including the -1 that means
    // nothing is chosen yet.
    default:
      return LeaderboardTimeSpan::AllTime;
  }
}

void DialogLeaderBoards::OnOpen(const CustomData& data) {
  BaseGameDialog::OnOpen(data);
  ServicesManager* services = Services();
  if (!services || !services->IsUserSignIn()) {
    // Closing without a word would look like a dead button: the player is asked to sign in.
    OnCloseClicked(std::string());
    if (services) services->ShowRequiredSignIn();
    // Init is skipped, so no score request is made for a signed-out player.
    return;
  }
  Init();
}

// Opens on everyone and today. The stored choice is first set to values that differ from it in
// both parts; were they left at true and 0 from an earlier opening, UpdateUI would not restyle the
// buttons and LoadLeaderBoard would return without loading.
void DialogLeaderBoards::Init() {
  if (auto* services = Services()) m_userID = services->LocalUserId();
  isGlobal = false;
  timeSpanType = -1;
  UpdateUI(true, 0);
  LoadLeaderBoard(true, 0);
}

void DialogLeaderBoards::Start() {
  BaseGameDialog::Start();
  isLeaderBoardLoaded = false;
  isPlayerLeaderBoardLoaded = false;
  isNeedLoadMorePlayer = false;
  // These two values equal the choice made by Init, so the selection stays everyone and today if
  // this runs after it.
  isGlobal = true;
  timeSpanType = 0;
  if (!scroolRect && obList && obList->parent())
    scroolRect = obList->parent()->GetInParent<engine::ScrollRect>();
  // The template binds the buttons; what is left is their first order and look.
  if (btnFriends) btnFriends->object().SetAsFirstSibling();
  if (btnGlobals) btnGlobals->object().SetAsLastSibling();
  // The later call wins the first place: all time ends up before this week, and today goes last,
  // which draws it on top.
  if (btnThisWeek) btnThisWeek->object().SetAsFirstSibling();
  if (btnAllTIme) btnAllTIme->object().SetAsFirstSibling();
  if (btnToday) btnToday->object().SetAsLastSibling();
  Show(bgFakeFriend.get(), false);
  Show(bgFakeGlobal.get(), true);
}

void DialogLeaderBoards::ShowTab(engine::Button* tab, engine::Object* background,
                                 const std::string& sprite, bool selected) {
  if (!tab) return;
  if (selected)
    tab->object().SetAsLastSibling();  // drawn over the other
  else
    tab->object().SetAsFirstSibling();
  SetImage(tab, sprite);
  Show(background, selected);
}

// Gives a time button its selected or unselected look: drawing order, scale, label colour and
// sprite. In mDayActiveSprite index 1 is the selected sprite and index 0 the other.
void DialogLeaderBoards::ShowTime(engine::Button* button, bool selected) {
  if (!button) return;
  if (selected)
    button->object().SetAsLastSibling();
  else
    button->object().SetAsFirstSibling();
  const float scale = selected ? 1.f : kUnselectedTimeScale;
  button->object().rect().localScale = {scale, scale};
  if (engine::Text* label = LabelOf(button)) {
    // The label is scaled as well as the button it sits under, so unselected text ends at 0.9 x
    // 0.9 = 0.81 of its full size.
    label->object().rect().localScale = {scale, scale};
    label->SetColor(selected ? kSelectedTimeLabel : kUnselectedTimeLabel);
  }
  SetImage(button, mDayActiveSprite[selected ? 1 : 0]);
}

// Restyles the buttons for a choice that is about to be loaded. It must run before
// LoadLeaderBoard, because it finds what changed by comparing with the previous choice still held
// in isGlobal and timeSpanType. The loading time and the scroll position are reset even when the
// choice is the same.
void DialogLeaderBoards::UpdateUI(bool global, int timeSpan) {
  timeoutLoading = TIME_OUT_LOADING;
  if (auto* scroll = scroolRect.get()) {
    // Vertical position 1 is the top of the list and 0 its end.
    scroll->SetVerticalNormalizedPosition(1);
    scroll->SetHorizontalNormalizedPosition(1);
  }
  // Index 1 of each sprite pair is the selected look. Going from everyone to friends, global is
  // false, so the friends tab takes mFriendSprite[1] and the globals tab mGlobalSprite[0].
  if (global != isGlobal) {
    ShowTab(btnFriends.get(), bgFakeFriend.get(), mFriendSprite[global ? 0 : 1], !global);
    ShowTab(btnGlobals.get(), bgFakeGlobal.get(), mGlobalSprite[global ? 1 : 0], global);
  }
  if (timeSpan == timeSpanType) return;
  engine::Button* buttons[] = {btnToday.get(), btnThisWeek.get(), btnAllTIme.get()};
  // The unselected ones first, so that the selected one is drawn last.
  for (int i = 0; i < 3; ++i)
    if (i != timeSpan) ShowTime(buttons[i], false);
  // The range test keeps a value such as -1 from indexing the array; all three buttons then stay
  // unselected.
  if (timeSpan >= 0 && timeSpan < 3) ShowTime(buttons[timeSpan], true);
}

// Starts a fresh list for a choice, or does nothing when that choice is already the current one.
// Flags, rows and notice are reset before the requests go out, so that even an answer delivered at
// once finds the new state and is not wiped afterwards.
void DialogLeaderBoards::LoadLeaderBoard(bool global, int timeSpan) {
  if (global == isGlobal && timeSpan == timeSpanType) return;
  isPlayerLeaderBoardLoaded = false;
  timeSpanType = timeSpan;
  isGlobal = global;
  isNeedLoadMorePlayer = false;
  isLeaderBoardLoaded = false;
  ClearLeaderboardContents();
  Show(myInfo ? &myInfo->object() : nullptr, false);
  ShowNotice(nullptr);
  ServicesManager* services = Services();
  // Without services both loaded flags stay false, and the countdown in OnUpdateDialog is what
  // frees the buttons again.
  if (!services) return;
  // One number covers everything that belongs to this choice: the player's row, the first page,
  // their profiles and later pages. Those later steps read request_ without raising it; raising it
  // there would discard answers still on their way for the same choice.
  const unsigned request = ++request_;
  services->LoadUserLeaderBoardData(global, SpanOf(timeSpan),
                                    engine::BindFn<void(const LeaderboardScoreData&)>(
                                        this, [this, request](const LeaderboardScoreData& d) {
                                          if (request == request_) OnLoadPlayerScoreDataCallback(d);
                                        }));
  services->LoadLeaderBoardData(global, SpanOf(timeSpan),
                                engine::BindFn<void(const LeaderboardScoreData&)>(
                                    this, [this, request](const LeaderboardScoreData& d) {
                                      if (request == request_) LoadScoresCallback(d);
                                    }));
}

// Changes one half of the choice and keeps the other: from friends and this week this leads to
// everyone and this week. The other click handlers work the same way.
void DialogLeaderBoards::OnGlobalsClick() {
  UpdateUI(true, timeSpanType);
  LoadLeaderBoard(true, timeSpanType);
}

void DialogLeaderBoards::OnFriendClick() {
  UpdateUI(false, timeSpanType);
  LoadLeaderBoard(false, timeSpanType);
}

void DialogLeaderBoards::OnTodayClick() {
  UpdateUI(isGlobal, 0);
  LoadLeaderBoard(isGlobal, 0);
}

void DialogLeaderBoards::OnThisWeekClick() {
  UpdateUI(isGlobal, 1);
  LoadLeaderBoard(isGlobal, 1);
}

void DialogLeaderBoards::OnAllTimesClick() {
  UpdateUI(isGlobal, 2);
  LoadLeaderBoard(isGlobal, 2);
}

void DialogLeaderBoards::OnLoadPlayerScoreDataCallback(const LeaderboardScoreData& data) {
  // Kept as a member because ShowUserContents needs the rank and value again once the profile has
  // arrived.
  mUserScoreData = data;
  if (data.scores.empty() || !data.playerScore) {
    SetUserInfo(0, "", "-----");
    // With no profile to wait for, the player's part is finished here; otherwise ShowUserContents
    // sets the flag.
    isPlayerLeaderBoardLoaded = true;
    return;
  }
  ServicesManager* services = Services();
  if (!services) return;
  const unsigned request = request_;
  services->LoadUsersFromIDs(
      {data.playerScore->playerId},
      engine::BindFn<void(std::vector<GameServicesProfile>)>(
          this, [this, request](const std::vector<GameServicesProfile>& profiles) {
            if (request == request_) ShowUserContents(profiles);
          }));
}

void DialogLeaderBoards::ShowUserContents(const std::vector<GameServicesProfile>& profiles) {
  // One id was asked for, so any other number of profiles counts as no answer and gives the
  // placeholder row.
  if (profiles.size() != 1) {
    SetUserInfo(0, "", "-----");
  } else if (!mUserScoreData.scores.empty() && mUserScoreData.playerScore) {
    const LeaderboardScore& own = *mUserScoreData.playerScore;
    SetUserInfo(static_cast<int>(own.rank), profiles[0].displayName, std::to_string(own.value));
  }
  isPlayerLeaderBoardLoaded = true;
}

// Fills the player's own row and makes it visible again after LoadLeaderBoard hid it. An empty
// name is replaced by the local user's name, so the placeholder calls still show who the row
// belongs to.
void DialogLeaderBoards::SetUserInfo(int rank, const std::string& name, const std::string& score) {
  std::string shown = name;
  if (shown.empty())
    if (auto* services = Services()) shown = services->LocalUserName();
  if (auto* row = myInfo.get()) {
    row->SetInfo(rank, shown, score, true);
    row->object().SetActive(true);
  }
}

void DialogLeaderBoards::LoadScoresCallback(const LeaderboardScoreData& data) {
  // Each page replaces the one before. ShowContents looks its scores up here, and the token for
  // the following page is taken from here too.
  mCurrentScoreData = data;
  if (data.scores.empty()) {
    isLeaderBoardLoaded = true;
    // Said over an empty list only: a later page that fails leaves the rows shown.
    if (Rows().empty()) ShowNotice(data.valid ? "_LEADERBOARD_EMPTY" : "_LEADERBOARD_UNAVAILABLE");
    return;
  }
  // The loaded flag stays false until ShowContents has added the rows.
  LoadProfiles(this, request_, data);
}

// Appends rows in the order of the profiles, taking rank and value from the current page. A
// profile with no score in that page adds no row.
void DialogLeaderBoards::ShowContents(const std::vector<GameServicesProfile>& profiles) {
  for (const auto& profile : profiles)
    if (const LeaderboardScore* entry = FindUserScore(profile.playerId))
      AddPlayerToLeaderBoard(static_cast<int>(entry->rank), profile.displayName,
                             std::to_string(entry->value), profile.playerId == m_userID);
  // A full page is followed by another only when the services say there is one: the last page
  // may hold exactly a page of rows.
  if (static_cast<int>(profiles.size()) >= (Services() ? Services()->mNumRow : 20) &&
      !mCurrentScoreData.nextPageToken.empty()) {
    const unsigned request = request_;
    // With a page size of 20, 20 profiles and a token allow another page after 1.5 seconds, while
    // 19 do not. Until the flag is set, reaching the end of the list requests nothing. The number
    // is tested again because the choice may change during the delay.
    CallActionDelay(engine::BindFn<void()>(this,
                                           [this, request] {
                                             if (request == request_) isNeedLoadMorePlayer = true;
                                           }),
                    kMorePageDelay);
  }
  isLeaderBoardLoaded = true;
}

// The pointer refers into mCurrentScoreData and is valid only until the next page or choice
// replaces it. For a repeated id the first entry is returned.
const LeaderboardScore* DialogLeaderBoards::FindUserScore(const std::string& playerId) const {
  for (const auto& entry : mCurrentScoreData.scores)
    if (entry.playerId == playerId) return &entry;
  return nullptr;
}

void DialogLeaderBoards::AddPlayerToLeaderBoard(int rank, const std::string& name,
                                                const std::string& score, bool isMine) {
  // An empty std::function would throw when called, so the template is tested along with the
  // parent.
  if (!obList || !templatePlayer) return;
  PlayerLeaderboards& row = templatePlayer(*obList);
  auto& rect = row.object().rect();
  rect.localScale = {1, 1};
  rect.anchoredPosition = {0, 0};
  row.SetInfo(rank, name, score, isMine);
}

void DialogLeaderBoards::ClearLeaderboardContents() {
  if (!obList) return;
  for (auto& child : obList->children()) engine::Object::Destroy(*child);
}

// Destroyed rows can still be among the children for a while. Counting them would make
// LoadScoresCallback take the previous choice's rows for current ones and hold back the notice on
// an empty board.
std::vector<PlayerLeaderboards*> DialogLeaderBoards::Rows() const {
  std::vector<PlayerLeaderboards*> rows;
  if (!obList) return rows;
  for (auto& child : obList->children())
    if (!child->destroyPending())
      if (auto* row = child->Get<PlayerLeaderboards>()) rows.push_back(row);
  return rows;
}

namespace {
// Shared by both dialogs. A null key hides the notice and leaves its text alone; a text with a
// LocalizedText component gets the key, any other gets the string looked up for it.
void SetNotice(engine::Object* notice, engine::Text* text, const char* key) {
  Show(notice, key != nullptr);
  if (!key || !text) return;
  if (auto* localized = text->object().Get<engine::LocalizedText>())
    localized->SetKey(key);
  else
    text->SetText(Utility::MyLocalizationManager::LoadKey(key));
}
}  // namespace

void DialogLeaderBoards::ShowNotice(const char* key) {
  SetNotice(obNotice.get(), txtNotice.get(), key);
}

void DialogLeaderBoards::SetControlsInteractable(bool on) {
  // The done button stays usable: the dialog can always be left, whatever the services do.
  for (engine::Button* b :
       {btnAllTIme.get(), btnFriends.get(), btnGlobals.get(), btnThisWeek.get(), btnToday.get()})
    if (b) b->SetInteractable(on);
}

void DialogLeaderBoards::OnUpdateDialog() {
  BaseGameDialog::OnUpdateDialog();
  if (auto* scroll = scroolRect.get();
      scroll && isNeedLoadMorePlayer && scroll->verticalNormalizedPosition() <= 0.001f) {
    // Cleared before the request, so one arrival at the end asks for one page and not for another
    // in every frame. ShowContents allows the next one.
    isNeedLoadMorePlayer = false;
    isLeaderBoardLoaded = false;
    if (ServicesManager* services = Services()) {
      const unsigned request = request_;
      services->LoadMoreLeaderBoardData(mCurrentScoreData.nextPageToken,
                                        engine::BindFn<void(const LeaderboardScoreData&)>(
                                            this, [this, request](const LeaderboardScoreData& d) {
                                              if (request == request_) LoadScoresCallback(d);
                                            }));
    }
  }
  if (isLeaderBoardLoaded && isPlayerLeaderBoardLoaded) {
    Show(obIconLoading.get(), false);
    SetControlsInteractable(true);
    return;
  }
  // Time is counted only in frames where a part is still loading. When the 10 seconds set by
  // UpdateUI are used up, the icon goes and the buttons work again, but the requests are not
  // cancelled: a late answer still adds its rows if the choice is unchanged.
  timeoutLoading -= static_cast<float>(engine::Runtime::Get().time().deltaTime);
  Show(obIconLoading.get(), timeoutLoading > 0);
  SetControlsInteractable(timeoutLoading <= 0);
}

void DialogLeaderBoards::OnGoToTopRankClick() { StartTask(GoToTop()); }

// Scrolls up with a step that doubles. From position 0 it passes 0.01, 0.03, 0.07, 0.15, 0.31 and
// 0.63 and reaches the top on the seventh step, after about a third of a second.
engine::Task DialogLeaderBoards::GoToTop() {
  co_await engine::Seconds(0.01);
  float step = 0.01f;
  // The reference is tested again after each wait, as the scroll view may be gone by then.
  while (scroolRect && scroolRect->verticalNormalizedPosition() < 1) {
    scroolRect->SetVerticalNormalizedPosition(scroolRect->verticalNormalizedPosition() + step);
    step *= 2;
    co_await engine::Seconds(0.05);
  }
  if (scroolRect) {
    // The last step can aim past the end, so the position is set to exactly 1.
    scroolRect->SetVerticalNormalizedPosition(1);
    scroolRect->SetHorizontalNormalizedPosition(1);
  }
}

void DialogLeaderBoards::FakeInit() {
  // The rows are added to those already shown; nothing is cleared first.
  for (int i = 1; i <= 40; ++i) AddPlayerToLeaderBoard(i, "userName", "100", false);
}

// --- the simple dialog

void DialogSocial::OnOpen(const CustomData& data) {
  BaseGameDialog::OnOpen(data);
  ServicesManager* services = Services();
  // Unlike the full dialog, this one stays open for a signed-out player and explains itself with a
  // notice.
  if (services && services->IsUserSignIn())
    OpenAndInit();
  else
    ShowNotice("_LEADERBOARD_SIGN_IN_NEEDED");
}

void DialogSocial::OpenAndInit() {
  if (auto* tab = mGlobalTap.get())
    tab->Init(true, engine::Bind(this, &DialogSocial::ShowGlobalLeaderboard));
  if (auto* tab = mFriendTap.get())
    tab->Init(false, engine::Bind(this, &DialogSocial::ShowFriendLeaderboard));
  // Everyone is loaded first, matching the true given to the global tab above.
  LoadLeaderBoard(true);
}

void DialogSocial::ShowGlobalLeaderboard() {
  LoadLeaderBoard(true);
  if (auto* tab = mFriendTap.get()) tab->DeActiveTap();
}

void DialogSocial::ShowFriendLeaderboard() {
  LoadLeaderBoard(false);
  if (auto* tab = mGlobalTap.get()) tab->DeActiveTap();
}

void DialogSocial::OnGlobalTabClicked() {
  if (auto* tab = mGlobalTap.get()) tab->OnTapClicked();
}

void DialogSocial::OnFriendTabClicked() {
  if (auto* tab = mFriendTap.get()) tab->OnTapClicked();
}

// There is no test for an unchanged choice here: each call empties the list and asks again, always
// for all time.
void DialogSocial::LoadLeaderBoard(bool global) {
  ClearLeaderboardContents();
  ShowNotice(nullptr);
  ServicesManager* services = Services();
  if (!services) return;
  const unsigned request = ++request_;
  services->LoadLeaderBoardData(global, LeaderboardTimeSpan::AllTime,
                                engine::BindFn<void(const LeaderboardScoreData&)>(
                                    this, [this, request](const LeaderboardScoreData& d) {
                                      if (request == request_) LoadScoresCallback(d);
                                    }));
}

void DialogSocial::LoadScoresCallback(const LeaderboardScoreData& data) {
  mCurrentScoreData = data;
  if (data.scores.empty()) {
    // LoadLeaderBoard has already cleared the list and there are no later pages, so the notice
    // needs no check for rows.
    ShowNotice(data.valid ? "_LEADERBOARD_EMPTY" : "_LEADERBOARD_UNAVAILABLE");
    return;
  }
  LoadProfiles(this, request_, data);
}

// The value is passed on as a number, since this dialog's row does its own formatting.
void DialogSocial::ShowContents(const std::vector<GameServicesProfile>& profiles) {
  if (!mLeaderBoardContentTf || !LeaderboardTemplate) return;
  ServicesManager* services = Services();
  const std::string me = services ? services->LocalUserId() : std::string();
  for (const auto& profile : profiles) {
    const LeaderboardScore* entry = FindUserScore(profile.playerId);
    if (!entry) continue;
    LeaderboardUserController& row = LeaderboardTemplate(*mLeaderBoardContentTf);
    row.object().rect().localScale = {1, 1};
    row.object().SetActive(true);
    row.Init(static_cast<int>(entry->rank), profile.displayName, entry->value,
             profile.playerId == me);
  }
}

const LeaderboardScore* DialogSocial::FindUserScore(const std::string& playerId) const {
  for (const auto& entry : mCurrentScoreData.scores)
    if (entry.playerId == playerId) return &entry;
  return nullptr;
}

void DialogSocial::ClearLeaderboardContents() {
  if (!mLeaderBoardContentTf) return;
  for (auto& child : mLeaderBoardContentTf->children()) engine::Object::Destroy(*child);
}

// Leaves out rows whose destruction is pending, so the result holds only those of the present
// list.
std::vector<LeaderboardUserController*> DialogSocial::Rows() const {
  std::vector<LeaderboardUserController*> rows;
  if (!mLeaderBoardContentTf) return rows;
  for (auto& child : mLeaderBoardContentTf->children())
    if (!child->destroyPending())
      if (auto* row = child->Get<LeaderboardUserController>()) rows.push_back(row);
  return rows;
}

void DialogSocial::OnInviteClicked() {
  if (onInviteBtnClicked.size() > 0) onInviteBtnClicked.Raise(object());
}

void DialogSocial::ShowNotice(const char* key) { SetNotice(obNotice.get(), txtNotice.get(), key); }

// --- the sign-in dialog

void DialogLogin::OnOpen(const CustomData& data) {
  BaseGameDialog::OnOpen(data);
  // Both buttons are set on every opening, whatever state they were left in.
  Show(mBtnGooglePlus.get(), true);
  Show(mBtnGameCenter.get(), false);
}

}  // namespace tw
