/*
 * Builds the save/load dialog: a panel with a title, three slot cards, a footer and a close
 * button, all bound to one DialogSaveLoad component on the root. Each card passes through a
 * callback that adds the alternative faces of a slot and a ButtonSaveSlot pointing at them. That
 * slot then joins the dialog's list, so the component reaches the cards through the list and the
 * other parts through its own fields.
 */
#include "emulation/ButtonSaveSlot.h"
#include "emulation/DialogSaveLoad.h"
#include "emulation/views/EmulationViews.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/theme/Layout.h"
#include "engine/ui/theme/LayoutParts.h"
#include "frame/DialogAnimation.h"

namespace tw {

using namespace engine::layout;
using engine::Object;

namespace {

// The faces of one slot card: the title and date go into "Content"; "New" and "Empty" say what
// an empty slot offers; "Enable" and "Check" mark a slot that can be pressed.
void AddSlotFaces(Object& card, DialogSaveLoad& dialog) {
  namespace parts = engine::layout::parts;
  const engine::Theme& t = engine::Theme::Get();
  const engine::Vec2 size = card.rect().sizeDelta;
  // Left inset 36, icon width 56 and gap 20 put the text at 112. The labels below also keep 28
  // free on the right, so a card 600 wide leaves them 600 - 112 - 28 = 460.
  const float textLeft = 36 + 56 + 20;
  auto& slot = card.Add<ButtonSaveSlot>();

  Object& content = card.AddChild("Content");
  parts::FillParent(content);
  // The card comes with its title and detail as its own parts; moving them under Content lets one
  // object show or hide both. The lookups below search Content, so they must follow this move.
  for (const char* part : {"Title", "Detail"})
    if (Object* o = card.Find(part)) o->SetParent(&content);
  slot.mObjContent = &content;
  if (Object* title = content.Find("Title")) slot.mTxtGame = title->Get<engine::Text>();
  if (Object* date = content.Find("Detail")) slot.mTxtDate = date->Get<engine::Text>();
  slot.mObjIcon = card.Find("Icon");

  // A copy, so dimming the colour leaves the theme's own Label style as it is.
  engine::TextStyle dim = t.Style(engine::TextRole::Label);
  dim.color = t.colors.textDim;
  Object& fresh = card.AddChild("New");
  parts::FillParent(fresh);
  Object& plus = fresh.AddChild("Plus");
  parts::PinAt(plus, {0, 0.5f}, {56, 56}, {36, 0});
  // The picture is decoration: it takes no pointer hits, which leaves the press to the card's
  // button.
  parts::AddSprite(plus, t.Icon("plus")).raycastTarget = false;
  parts::PinAt(
      parts::AddTextChild(fresh, "Label", "_SAVE_LOAD_NEW_SLOT", t.Style(engine::TextRole::Label),
                          engine::TextAnchor::MiddleLeft, {size.x - textLeft - 28, 38})
          .object(),
      {0, 0.5f}, {size.x - textLeft - 28, 38}, {textLeft, 0});
  slot.mObjNew = &fresh;

  Object& empty = card.AddChild("Empty");
  parts::FillParent(empty);
  parts::PinAt(parts::AddTextChild(empty, "Label", "_SAVE_LOAD_EMPTY_SLOT", dim,
                                   engine::TextAnchor::MiddleLeft, {size.x - textLeft - 28, 38})
                   .object(),
               {0, 0.5f}, {size.x - textLeft - 28, 38}, {textLeft, 0});
  slot.mObjDisable = &empty;

  Object& enable = card.AddChild("Enable");
  parts::PinAt(enable, {1, 0.5f}, {40, 40}, {-44, 0});
  parts::AddSprite(enable, t.Icon("arrow_right")).raycastTarget = false;
  slot.mObjEnable = &enable;
  // Check sits inside Enable, so it can be seen only while Enable is active too. It starts
  // inactive.
  Object& check = enable.AddChild("Check");
  parts::PinAt(check, {0.5f, 0.5f}, {40, 40});
  parts::AddSprite(check, t.Icon("check")).raycastTarget = false;
  check.SetActive(false);
  slot.mObjCheck = &check;

  // Both labels get the same place, 100 in from the right edge, and start inactive with no
  // translation key.
  for (const char* hidden : {"Language", "Cheat"}) {
    auto& label =
        parts::AddTextChild(content, hidden, {}, dim, engine::TextAnchor::MiddleRight, {120, 30});
    parts::PinAt(label.object(), {1, 0.5f}, {120, 30}, {-100, 0});
    label.object().SetActive(false);
    (std::string_view(hidden) == "Language" ? slot.mTxtLanguage : slot.mTxtCheat) = &label;
  }
  // The button is looked up on the card, not added here, so the card must already carry one.
  slot.mBtnButton = card.Get<engine::Button>();
  // Slots are listed in the order their cards are handed to this function; the cards' own press
  // handlers get the numbers 0 to 2.
  dialog.mListButton.emplace_back(&slot);
}

}  // namespace

Object& BuildDialogSaveLoad(Object& root) {
  auto& dialog = root.Add<DialogSaveLoad>();
  AddDialogAnimator(root);
  // Captures the dialog by reference, which holds because the component is added to the root
  // before any card is built.
  auto faces = [&dialog](Object& card) { AddSlotFaces(card, dialog); };
  Object& panel = Panel(
      root, PanelOptions{.width = 640},
      Title("_SAVE_LOAD_SAVE_TITLE").Then([&dialog](Object& title) { dialog.mTitle = &title; }),
      Column(
          "Slots",
          SlotCard("Slot0", "_SAVE_LOAD_GAME", "", dialog, &DialogSaveLoad::OnSlotButtonPressed, 0)
              .Then(faces),
          SlotCard("Slot1", "_SAVE_LOAD_GAME", "", dialog, &DialogSaveLoad::OnSlotButtonPressed, 1)
              .Then(faces),
          SlotCard("Slot2", "_SAVE_LOAD_GAME", "", dialog, &DialogSaveLoad::OnSlotButtonPressed, 2)
              .Then(faces)),
      Row("Footer",
          Button("CloudMode", "_SAVE_LOAD_CLOUD_MODE", "cloud", dialog,
                 &DialogSaveLoad::OnClickCloudMode, {engine::ButtonKind::Secondary})
              .With(Badge("CloudOn")),
          Button("LanguageInfo", "_SAVE_LOAD_VERSIONS", "info", dialog,
                 &DialogSaveLoad::OnMultiLanguageInfoButtonPressed,
                 {engine::ButtonKind::Secondary})),
      CloseButton(dialog, &DialogSaveLoad::OnButtonCloseClicked));
  dialog.mGroupSave = panel.FindDeep("Slots");
  dialog.mCloudModeOn = panel.FindDeep("CloudOn");
  dialog.multiLanguageROMInfo = panel.FindDeep("LanguageInfo");
  return panel;
}

}  // namespace tw
