// The leaderboard dialogs' templates: the full board with its tabs, time spans, list and the
// player's own row; the simple board; the sign-in dialog.
#include "backend/DialogLeaderBoards.h"
#include "backend/GoogleSignIn.h"
#include "backend/views/BackendViews.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/theme/Layout.h"
#include "engine/ui/theme/LayoutParts.h"
#include "frame/DialogAnimation.h"
#include "frame/TemplateRegistry.h"

namespace tw {

using namespace engine::layout;
using engine::Object;
using engine::TextAnchor;
using engine::TextRole;
using engine::Theme;
using engine::Vec2;

namespace {

constexpr float kWidth = 780;
constexpr float kContent = kWidth - 64;  // the panel's padding on both sides
constexpr float kListHeight = 200;
constexpr float kRowHeight = 46;
constexpr Vec2 kTab{300, 62};
constexpr Vec2 kTime{220, 58};
constexpr float kRankWidth = 90;
constexpr float kScoreWidth = 150;
constexpr const char* kTimeOff = "Textures/Leaderboard/time_off.svg";
constexpr const char* kTimeOn = "Textures/Leaderboard/time_on.svg";
const engine::SliceBorder kChipBorder = engine::SliceBorder::All(20);

// The width left for a row inside the scroll list: 716 of content less the side margins, the
// scrollbar and a gap of 8 beside it. A scrollbar 10 wide would give 716 - 42 = 674. Both dialogs
// use it, so their rows line up alike.
float ListRowWidth() {
  const auto& s = Theme::Get().space;
  return kContent - (12 + 12 + s.scrollbarWidth + 8);
}

// Adds one text of a score line, pinned to the row at the anchor `at` and shifted sideways by x.
// The height comes with size, so the caller keeps it within the row.
engine::Text& Cell(Object& row, const char* name, TextAnchor anchor, Vec2 at, Vec2 size, float x,
                   TextRole role) {
  const engine::TextStyle& style = Theme::Get().Style(role);
  Object& cell = row.AddChild(name);
  parts::PinAt(cell, at, size, {x, 0});
  // Names and scores come from the services: plain text, never a localisation key.
  auto& text = cell.Add<engine::Text>();
  text.SetWeight(style.bold ? engine::FontWeight::Bold : engine::FontWeight::Regular);
  text.SetFontSize(style.size);
  text.SetColor(style.color);
  text.SetAlignment(anchor);
  text.SetWrap(false);
  // A long name first shrinks, down to the style's minimum size, and is cut with an ellipsis only
  // when that is not enough. Wrapping is off, so it stays on one line.
  text.SetBestFit(true, style.minSize, style.size);
  text.SetEllipsis(true);
  text.raycastTarget = false;
  // With rich text off, markup typed into a player's name is shown as it stands and cannot restyle
  // the row.
  text.richText = false;
  return text;
}

// The three columns of a score line: rank on the left, score on the right, name between.
struct Columns {
  engine::Text *rank, *name, *score;
};
Columns AddColumns(Object& row, float width, TextRole role = TextRole::Label) {
  // What remains for the name after both outer columns, the margins of 14 and 24 and two gaps of
  // 12, that is width - 302. A row 536 wide leaves 234.
  const float nameWidth = width - kRankWidth - kScoreWidth - 14 - 24 - 2 * 12;
  Columns c{};
  const float h = kRowHeight - 8;
  // The name is anchored at the row's middle, but the space between the outer columns is not
  // centred: 116 is taken on the left and 186 on the right. Half the difference, -35, moves it
  // into place. In a row 536 wide it then runs from 116 to 350, which is 536 - 186.
  c.rank = &Cell(row, "Rank", TextAnchor::MiddleLeft, {0, 0.5f}, {kRankWidth, h}, 14, role);
  c.name = &Cell(row, "Name", TextAnchor::MiddleLeft, {0.5f, 0.5f}, {nameWidth, h},
                 ((14 + kRankWidth + 12) - (24 + kScoreWidth + 12)) / 2, role);
  c.score = &Cell(row, "Score", TextAnchor::MiddleRight, {1, 0.5f}, {kScoreWidth, h}, -24, role);
  return c;
}

// A row of the full board. It can take the pad's selection, so that the pad scrolls the list.
PlayerLeaderboards& BuildPlayerRow(Object& list, float width) {
  Object& row = parts::AddChild(list, "Player", {width, kRowHeight});
  parts::AddSprite(row, Theme::Get().sprites.row);
  auto& button = row.Add<engine::Button>();
  // The button is there for selection only, so it has no colour or sprite change of its own.
  button.transition = engine::Selectable::Transition::None;
  auto& player = row.Add<PlayerLeaderboards>();
  Columns c = AddColumns(row, width);
  c.rank->SetColor(Theme::Get().colors.accent);
  player.textRank = c.rank;
  player.textName = c.name;
  player.textScore = c.score;
  return player;
}

// Two buttons side by side whose sibling order only decides which is drawn on top.
Node Pair(const std::string& name, Vec2 size, const Node& left, const Node& right) {
  // Captures by value, so the node owns copies of both buttons and of the name and does not rely
  // on the arguments living on. The lambda is mutable so that Build can be called on those copies.
  return Node(
      [=](Object& parent, Vec2 given) mutable -> Object& {
        Object& strip = parts::AddChild(parent, name, given);
        Object& l = left.Build(strip, size);
        // Each button's centre lies half its width plus 4 from the middle, which leaves a gap of
        // 8. For tabs 300 wide the centres are at -154 and 154, and the pair is 2 * 300 + 8 = 608
        // wide.
        parts::PinAt(l, {0.5f, 0.5f}, size, {-size.x / 2 - 4, 0});
        Object& r = right.Build(strip, size);
        parts::PinAt(r, {0.5f, 0.5f}, size, {size.x / 2 + 4, 0});
        return strip;
      },
      {2 * size.x + 8, size.y});
}

// A strip under a tab that marks it as the chosen one.
void AddSelectedMark(Object& tab, const char* name) {
  Object& mark = tab.AddChild(name);
  // 36 narrower than the tab on each side, so 300 - 72 = 228 wide, and raised 10 from the tab's
  // lower edge.
  parts::PinAt(mark, {0.5f, 0}, {kTab.x - 72, 6}, {0, 10});
  auto& image = mark.Add<engine::Image>();
  image.SetColor(Theme::Get().colors.highlight);
  image.raycastTarget = false;
}

// Makes an ordinary secondary button and then restyles it in the Then step, which is handed the
// finished object. It starts with the unchosen face.
Node TimeButton(const char* name, const char* key, DialogLeaderBoards& d,
                void (DialogLeaderBoards::*method)()) {
  return Button(name, key, d, method, {engine::ButtonKind::Secondary}).Then([](Object& o) {
    // Chips of their own: the label colours of the time spans need a pale and a deep face.
    auto* image = o.Get<engine::Image>();
    if (image) {
      image->SetSprite(kTimeOff);
      // The border belongs to the new sprite and has to change with it; the one left from the
      // theme's button would slice the chip in the wrong places.
      image->border = {kChipBorder.left, kChipBorder.top, kChipBorder.right, kChipBorder.bottom};
    }
    // The dialog shows the choice by the face itself, so no state swaps it back.
    if (auto* button = o.Get<engine::Button>())
      button->transition = engine::Selectable::Transition::None;
    if (auto* label = o.Find("Label")) label->rect().anchoredPosition.y = 2;
  });
}

// A centred message area, 636 by 120, with no text yet. The text component sits on the returned
// object itself, which is why the dialogs can fetch it with Get on the notice.
Node Notice(const char* name) {
  return Node(
      [name](Object& parent, Vec2 size) -> Object& {
        Object& o = parts::AddChild(parent, name, size);
        parts::AddText(o, "", Theme::Get().Style(TextRole::Body), TextAnchor::MiddleCenter);
        return o;
      },
      {kContent - 80, 120});
}

}  // namespace

Object& BuildDialogLeaderBoards(Object& root) {
  auto& d = root.Add<DialogLeaderBoards>();
  AddDialogAnimator(root);
  const Theme& t = Theme::Get();
  const float rowW = ListRowWidth();
  // Each pair holds the plain face first and the chosen one second; the time spans below follow
  // the same order.
  d.mGlobalSprite = {t.sprites.buttonSecondary.normal, t.sprites.buttonPrimary.normal};
  d.mFriendSprite = d.mGlobalSprite;
  d.mDayActiveSprite = {kTimeOff, kTimeOn};
  // The row width is captured by value because the dialog calls this factory after the present
  // function has returned.
  d.templatePlayer = [rowW](Object& list) -> PlayerLeaderboards& {
    return BuildPlayerRow(list, rowW);
  };

  Object& panel = Panel(
      root, PanelOptions{.width = kWidth}, Title("_LEADERBOARD_TITLE"),
      Pair("Tabs", kTab,
           Button("Friends", "_LEADERBOARD_FRIENDS", "two_players", d,
                  &DialogLeaderBoards::OnFriendClick, {engine::ButtonKind::Secondary}),
           Button("Globals", "_LEADERBOARD_EVERYONE", "online", d,
                  &DialogLeaderBoards::OnGlobalsClick, {engine::ButtonKind::Secondary})),
      Node(
          [&d](Object& parent, Vec2 size) -> Object& {
            Object& strip = parts::AddChild(parent, "Times", size);
            const struct {
              const char* name;
              const char* key;
              void (DialogLeaderBoards::*method)();
              float x;
            } times[] = {
                {"Today", "_LEADERBOARD_TODAY", &DialogLeaderBoards::OnTodayClick, -1},
                {"ThisWeek", "_LEADERBOARD_THIS_WEEK", &DialogLeaderBoards::OnThisWeekClick, 0},
                {"AllTime", "_LEADERBOARD_ALL_TIME", &DialogLeaderBoards::OnAllTimesClick, 1}};
            for (const auto& time : times) {
              // The x column of the table is a step, not a distance: -1, 0 and 1 times 220 + 8 put
              // the centres at -228, 0 and 228. The strip is 3 * 220 + 16 = 676 wide, within the
              // 716 of content.
              Object& b = TimeButton(time.name, time.key, d, time.method).Build(strip, kTime);
              parts::PinAt(b, {0.5f, 0.5f}, kTime, {time.x * (kTime.x + 8), 0});
            }
            return strip;
          },
          {3 * kTime.x + 16, kTime.y}),
      ScrollList("List", kListHeight).Then([&d](Object& list) {
        // Notice and spinner are built by hand instead of being passed as nodes, so they lie over
        // the middle of the list and take no room in the column. The notice starts hidden, while
        // the spinner is left as built.
        Object& notice = Notice("Notice").Build(list);
        parts::PinAt(notice, {0.5f, 0.5f}, {kContent - 80, 120});
        notice.SetActive(false);
        d.obNotice = &notice;
        d.txtNotice = notice.Get<engine::Text>();
        Object& spinner = Spinner("Loading").Build(list);
        parts::PinAt(spinner, {0.5f, 0.5f}, spinner.rect().sizeDelta);
        d.obIconLoading = &spinner;
      }),
      Row("Bottom",
          Node(
              [&d](Object& parent, Vec2 size) -> Object& {
                // The player's own row gets what the two round buttons leave: 716 - 2 * 70 - 2 *
                // 20 = 536. Its columns are worked out from the size it is given, so they follow a
                // change of that sum. It is hidden until there is something to show.
                Object& row = parts::AddChild(parent, "Mine", size);
                parts::AddSprite(row, Theme::Get().sprites.rowSelected);
                auto& mine = row.Add<PlayerLeaderboards>();
                Columns c = AddColumns(row, size.x);
                mine.textRank = c.rank;
                mine.textName = c.name;
                mine.textScore = c.score;
                d.myInfo = &mine;
                row.SetActive(false);
                return row;
              },
              {kContent - 2 * 70 - 2 * 20, 60}),
          RoundButton("Top", "arrow_up", d, &DialogLeaderBoards::OnGoToTopRankClick).Size({70, 70}),
          RoundButton("Done", "check", d, &DialogLeaderBoards::OnDoneClick,
                      {engine::ButtonKind::Primary})
              .Size({70, 70})));

  // Gives an empty reference when the path or its button is missing, so a renamed node shows up as
  // an unset field and not as a crash in this function.
  auto button = [&panel](std::string_view path) {
    Object* o = panel.Find(path);
    return engine::Ref<engine::Button>(o ? o->Get<engine::Button>() : nullptr);
  };
  d.btnFriends = button("Tabs/Friends");
  d.btnGlobals = button("Tabs/Globals");
  d.btnToday = button("Times/Today");
  d.btnThisWeek = button("Times/ThisWeek");
  d.btnAllTIme = button("Times/AllTime");
  d.btnDone = button("Bottom/Done");
  for (engine::Button* tab : {d.btnFriends.get(), d.btnGlobals.get()}) {
    if (!tab) continue;
    // The dialog shows the chosen tab by its face, so no state swaps it back.
    tab->transition = engine::Selectable::Transition::None;
    AddSelectedMark(tab->object(), "Selected");
  }
  // Looked up only now, because the loop above has just created the two marks.
  d.bgFakeFriend = panel.Find("Tabs/Friends/Selected");
  d.bgFakeGlobal = panel.Find("Tabs/Globals/Selected");
  if (Object* list = panel.Find("List")) {
    d.obList = ScrollContent(*list);
    d.scroolRect = list->Get<engine::ScrollRect>();
  }
  return panel;
}

// The tabs stand in the opposite order to the full board, with everyone on the left. There is no
// spinner, time strip or own row, and the list is 60 taller.
Object& BuildDialogSocial(Object& root) {
  auto& d = root.Add<DialogSocial>();
  AddDialogAnimator(root);
  const Theme& t = Theme::Get();
  const float rowW = ListRowWidth();
  d.LeaderboardTemplate = [rowW](Object& list) -> LeaderboardUserController& {
    Object& row = parts::AddChild(list, "Player", {rowW, kRowHeight});
    parts::AddSprite(row, Theme::Get().sprites.row);
    auto& button = row.Add<engine::Button>();
    button.transition = engine::Selectable::Transition::None;
    auto& user = row.Add<LeaderboardUserController>();
    // Only the first place takes its colour from the theme, read when the row is built. The other
    // two are fixed values and do not follow the theme.
    const auto& c = Theme::Get().colors;
    user.mFirstPlaceColor = c.accent;
    user.mSecondPlaceColor = {206, 214, 232, 255};
    user.mThirdPlaceColor = {222, 140, 76, 255};
    Columns cols = AddColumns(row, rowW);
    user.mRankText = cols.rank;
    user.mNameText = cols.name;
    user.mScoreText = cols.score;
    engine::Text* texts[] = {cols.rank, cols.name, cols.score};
    // The order of this array is also the order of user.outlines: rank, name, score. Each outline
    // is a child of its text, reaches 4 beyond it on every side and starts hidden.
    for (size_t i = 0; i < 3; ++i) {
      // The own row's outline: a bright frame behind each of its texts.
      Object& outline = texts[i]->object().AddChild("Outline");
      parts::FillParent(outline, -4);
      parts::AddSprite(outline, Theme::Get().sprites.highlightFrame).raycastTarget = false;
      outline.SetActive(false);
      user.outlines[i] = &outline;
    }
    return user;
  };

  Object& panel =
      Panel(root, PanelOptions{.width = kWidth}, Title("_LEADERBOARD_TITLE"),
            Pair("Tabs", kTab,
                 Button("Globals", "_LEADERBOARD_EVERYONE", "online", d,
                        &DialogSocial::OnGlobalTabClicked, {engine::ButtonKind::Secondary}),
                 Button("Friends", "_LEADERBOARD_FRIENDS", "two_players", d,
                        &DialogSocial::OnFriendTabClicked, {engine::ButtonKind::Secondary})),
            ScrollList("List", kListHeight + 60).Then([&d](Object& list) {
              Object& notice = Notice("Notice").Build(list);
              parts::PinAt(notice, {0.5f, 0.5f}, {kContent - 80, 120});
              notice.SetActive(false);
              d.obNotice = &notice;
              d.txtNotice = notice.Get<engine::Text>();
            }),
            Row("Bottom",
                Button("Invite", "_DIALOG_BUTTON_INVITE", "share", d,
                       &DialogSocial::OnInviteClicked, {engine::ButtonKind::Secondary}),
                Button("Done", "_DIALOG_BUTTON_CLOSE", d, &DialogSocial::OnDoneClick)));
  // Each tab's two looks: the gold face with its mark when chosen, the plain face otherwise.
  for (const char* name : {"Globals", "Friends"}) {
    Object* tab = panel.Find(std::string("Tabs/") + name);
    if (!tab) continue;
    // The gold face covers the tab's own secondary face. It takes no pointer hits, so they are
    // left to the tab's button.
    Object& on = tab->AddChild("Active");
    parts::FillParent(on);
    parts::AddSprite(on, t.sprites.buttonPrimary.normal, t.sprites.buttonPrimary.border)
        .raycastTarget = false;
    on.SetAsFirstSibling();  // under the label and the icon
    AddSelectedMark(on, "Selected");
    // An empty object with no sprite: when it is the one shown, the tab's own plain face is what
    // the player sees.
    Object& off = tab->AddChild("Inactive");
    parts::FillParent(off);
    // The controller gets both looks and is then stored in the dialog's field for this tab; the
    // conditional below picks which of the two fields is assigned.
    auto& tap = tab->Add<TapButtonController>();
    tap.mActiveObj = &on;
    tap.mInActiveObj = &off;
    (std::string_view(name) == "Globals" ? d.mGlobalTap : d.mFriendTap) = &tap;
  }
  if (Object* list = panel.Find("List")) d.mLeaderBoardContentTf = ScrollContent(*list);
  return panel;
}

// The sign-in buttons are first built with OnCloseButton as their action, because Button needs
// one, and the loop below replaces it. Only the separate close button keeps it.
Object& BuildDialogLogin(Object& root) {
  auto& d = root.Add<DialogLogin>();
  AddDialogAnimator(root);
  Object& panel = Panel(
      root, PanelOptions{.width = 620}, Title("_LEADERBOARD_SIGN_IN_TITLE"),
      Body("_LEADERBOARD_SIGN_IN_BODY"),
      Button("GooglePlus", "_SIGN_IN_GOOGLE", "user", d, &DialogLogin::OnCloseButton).Width(420),
      Button("GameCenter", "_SIGN_IN_APPLE_ID", "user", d, &DialogLogin::OnCloseButton).Width(420),
      CloseButton(d, &DialogLogin::OnCloseButton));
  // The buttons are the platform's sign-in buttons: they sign in or out by what they show.
  for (const char* name : {"GooglePlus", "GameCenter"}) {
    Object* o = panel.Find(name);
    if (!o) continue;
    auto* button = o->Get<engine::Button>();
    // The cast gives both branches the type GoogleSignIn&, so the rest of the loop handles either
    // component through the shared base.
    GoogleSignIn& signIn = std::string_view(name) == "GooglePlus"
                               ? static_cast<GoogleSignIn&>(o->Add<GoogleSignIn>())
                               : o->Add<GameCenterSignIn>();
    if (button) {
      // Clear has to come before the two Adds. It removes all listeners, among them OnCloseButton,
      // which would otherwise still run on a sign-in press. The select sound is then added by hand
      // along with the new action.
      button->onClick.Clear();
      button->onClick.Add([] { Theme::PlaySound(Theme::Get().sounds.select); });
      button->onClick.Add(engine::Bind(&signIn, &GoogleSignIn::OnButtonClick));
    }
    // The component gets the button's image and label, so that it can change what the button
    // shows. A button without a "Label" child leaves text unset.
    signIn.image = o->Get<engine::Image>();
    if (Object* label = o->Find("Label")) signIn.text = label->Get<engine::Text>();
  }
  d.mBtnGooglePlus = panel.Find("GooglePlus");
  d.mBtnGameCenter = panel.Find("GameCenter");
  return panel;
}

// Ties each dialog name to its builder. The builders share one shape: they put the dialog
// component on the given root and return the panel below it.
void RegisterBackendTemplates() {
  TemplateRegistry::Register("DialogLeaderBoards", BuildDialogLeaderBoards);
  TemplateRegistry::Register("DialogSocial", BuildDialogSocial);
  TemplateRegistry::Register("DialogLogin", BuildDialogLogin);
}

}  // namespace tw
