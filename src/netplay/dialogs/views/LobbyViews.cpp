/*
 * Builds the lobby dialogs, from the choice between online and local play to quick join, and
 * registers them by name together with the waiting dialog. The builders share one pattern: add the
 * dialog component and an animator to the root, lay out a dimmed panel whose buttons call the
 * dialog's methods, store references to named parts and return the panel. The component has to
 * exist before the panel, since the buttons take it as their click target. Parts are found by
 * text, so renaming a widget means changing its lookup as well.
 */
#include "engine/core/Object.h"
#include "engine/ui/Material.h"
#include "engine/ui/theme/Layout.h"
#include "frame/DialogAnimation.h"
#include "frame/TemplateRegistry.h"
#include "frame/views/FrameViews.h"
#include "netplay/dialogs/DiaLogCreateJoinHost.h"
#include "netplay/dialogs/DialogMultiHowTo.h"
#include "netplay/dialogs/DialogMultiplayer.h"
#include "netplay/dialogs/DialogMutiplayerTypeSelection.h"
#include "netplay/dialogs/DialogQuickJoinRoom.h"
#include "netplay/dialogs/views/NetplayViews.h"

namespace tw {

using namespace engine::layout;
using engine::Object;

Object& BuildDialogMutiplayerTypeSelection(Object& root) {
  auto& dialog = root.Add<DialogMutiplayerTypeSelection>();
  AddDialogAnimator(root);
  Object& panel = Panel(root, PanelOptions{.dimBehind = true},
                        Title("_DIALOG_MULTIPLAYER_TITLE").Width(kTitleWidth),
                        Row("Modes",
                            IconButton("Online", "_DIALOG_MULTIPLAYER_ONLINE", "online", dialog,
                                       &DialogMutiplayerTypeSelection::OnOnlineMultiplayerClicked,
                                       {engine::ButtonKind::Primary}),
                            IconButton("Local", "_DIALOG_MULTIPLAYER_LOCAL", "two_players", dialog,
                                       &DialogMutiplayerTypeSelection::OnLocalMultiplayerClicked)),
                        CloseButton(dialog, &DialogMutiplayerTypeSelection::OnCloseButton));
  dialog.OnlineMulButton = panel.FindDeep("Online");
  dialog.LocalMulButton = panel.FindDeep("Local");
  return panel;
}

// Builds one dialog for both online and local play: the three buttons are laid out once, and the
// two design lists filled at the end describe them for each kind of play.
Object& BuildDialogMultiplayer(Object& root) {
  auto& dialog = root.Add<DialogMultiplayer>();
  AddDialogAnimator(root);
  Object& panel = Panel(
      root, PanelOptions{.dimBehind = true}, Title("_DIALOG_MULTIPLAYER_TITLE").Width(kTitleWidth),
      Row("Buttons",
          IconButton("BtnQuick", "_DIALOG_MULTIPLAYER_QUICK", "play", dialog,
                     &DialogMultiplayer::OnQuickJoinClicked, {engine::ButtonKind::Primary}),
          IconButton("BtnCreate", "_DIALOG_MULTIPLAYER_CREATE", "plus", dialog,
                     &DialogMultiplayer::OnCreateHostClicked),
          IconButton("BtnJoin", "_DIALOG_MULTIPLAYER_JOIN", "link", dialog,
                     &DialogMultiplayer::OnJoinHostClicked)),
      Spinner("Loading").Hidden(),
      Row("Footer", RoundButton("Info", "info", dialog, &DialogMultiplayer::OnInfoClick)),
      CloseButton(dialog, &DialogMultiplayer::OnCloseButton));
  dialog.QuickButton = panel.FindDeep("BtnQuick");
  dialog.CreateButton = panel.FindDeep("BtnCreate");
  dialog.JoinButton = panel.FindDeep("BtnJoin");
  dialog.LoadingObject = panel.FindDeep("Loading");
  // The first field of each entry repeats a button name from the row above, so the two must change
  // together. Online play lists all three buttons, with the room wording for create and join.
  dialog.OnlineMultiplayerButtonDesignList = {
      {"BtnQuick", "_DIALOG_MULTIPLAYER_QUICK", "", ""},
      {"BtnCreate", "_DIALOG_MULTIPLAYER_CREATE_ROOM", "", "Textures/UI/Icons/online.svg"},
      {"BtnJoin", "_DIALOG_MULTIPLAYER_JOIN_ROOM", "", ""}};
  // Local play has no BtnQuick entry. Create and join keep the text keys they were built with, and
  // create names the two_players icon in place of the online one.
  dialog.LocalMultiplayerButtonDesignList = {
      {"BtnCreate", "_DIALOG_MULTIPLAYER_CREATE", "", "Textures/UI/Icons/two_players.svg"},
      {"BtnJoin", "_DIALOG_MULTIPLAYER_JOIN", "", ""}};
  return panel;
}

// The body starts without text; the dialog gets references to both title and body.
Object& BuildDialogMultiHowTo(Object& root) {
  auto& dialog = root.Add<DialogMultiHowTo>();
  AddDialogAnimator(root);
  Object& panel = Panel(root, PanelOptions{.dimBehind = true},
                        Title("_DIALOG_WAITING_MULTI_TITLE_HOWTO").Width(kTitleWidth),
                        Body("", "Content").Height(kMessageHeight),
                        CloseButton(dialog, &DialogMultiHowTo::OnCloseButton));
  // No call here passes the name "Title", so this lookup relies on the name that the Title helper
  // gives its object.
  dialog.titleText = panel.Find("Title");
  dialog.contentText = panel.FindDeep("Content");
  return panel;
}

// Puts the host part and the join part into one panel. Neither column is hidden here, so both show
// unless the dialog hides one through ObCreateHost or ObJoinHost.
Object& BuildDiaLogCreateJoinHost(Object& root) {
  auto& dialog = root.Add<DiaLogCreateJoinHost>();
  AddDialogAnimator(root);
  Object& panel = Panel(
      root, PanelOptions{.dimBehind = true}, Title("_DIALOG_CREATEJOIN_TITLE").Width(kTitleWidth),
      Column("Host", Label("HostHint", "_DIALOG_CREATEJOIN_HOST_HINT"),
             Label("RoomCode", "", engine::TextRole::Title)),
      Column("Join", Label("JoinHint", "_DIALOG_CREATEJOIN_JOIN_HINT"),
             InputBox("Code", "_DIALOG_CREATEJOIN_CODE")),
      Spinner("Loading").Hidden(),
      Button("Confirm", "_DIALOG_BUTTON_OK", dialog, &DiaLogCreateJoinHost::OnConfirmClicked,
             {engine::ButtonKind::Primary})
          .Width(kButtonWidth),
      CloseButton(dialog, &DiaLogCreateJoinHost::OnCloseButton));
  dialog.ObCreateHost = panel.FindDeep("Host");
  dialog.ObJoinHost = panel.FindDeep("Join");
  dialog.generatedRoomCode = panel.FindDeep("RoomCode");
  dialog.inputRoomCode = panel.FindDeep("Code");
  dialog.btnConfirm = panel.FindDeep("Confirm");
  // The same object as btnConfirm, so a change made through either reference reaches the one
  // button.
  dialog.btnConfirmImg = panel.FindDeep("Confirm");
  dialog.mtr = engine::Material::Gray();
  // As with a title, the name "Close" comes from the CloseButton helper and not from an argument
  // above.
  dialog.ObbtnClose = panel.FindDeep("Close");
  dialog.ObLoading = panel.FindDeep("Loading");
  return panel;
}

// Cancel is the one button showing at first; Retry and the spinner are built hidden and reached
// through the references stored below.
Object& BuildDialogQuickJoinRoom(Object& root) {
  auto& dialog = root.Add<DialogQuickJoinRoom>();
  AddDialogAnimator(root);
  Object& panel = Panel(
      root, PanelOptions{.dimBehind = true}, Title("_DIALOG_MULTIPLAYER_QUICK").Width(kTitleWidth),
      Body("", "Content").Height(kMessageHeight), Spinner("Loading").Hidden(),
      Row("Buttons",
          Button("Negative", "_DIALOG_BUTTON_CANCEL", dialog, &DialogQuickJoinRoom::OnQuitClick)
              .Width(kButtonWidth),
          Button("Retry", "_DIALOG_BUTTON_RETRY", dialog, &DialogQuickJoinRoom::OnRetryClick,
                 {engine::ButtonKind::Primary})
              .Width(kButtonWidth)
              .Hidden()));
  dialog.txtContent = panel.FindDeep("Content");
  // Holds the whole Negative button, not a text inside it.
  dialog.txtbtnNegative = panel.FindDeep("Negative");
  dialog.btnRetry = panel.FindDeep("Retry");
  dialog.ObLoading = panel.FindDeep("Loading");
  return panel;
}

// The names are lookup keys, so their spelling matters: TwoPlayerScene opens
// "DialogMutiplayerTypeSelection" exactly as written here, and correcting one side alone would
// break the match.
void RegisterNetplayTemplates() {
  TemplateRegistry::Register("DialogWaitingMult", BuildDialogWaitingMult);
  TemplateRegistry::Register("DialogMutiplayerTypeSelection", BuildDialogMutiplayerTypeSelection);
  TemplateRegistry::Register("DialogMultiplayer", BuildDialogMultiplayer);
  TemplateRegistry::Register("DialogMultiHowTo", BuildDialogMultiHowTo);
  TemplateRegistry::Register("DiaLogCreateJoinHost", BuildDiaLogCreateJoinHost);
  TemplateRegistry::Register("DialogQuickJoinRoom", BuildDialogQuickJoinRoom);
}

}  // namespace tw
