/*
 * Builds two layouts of the same two-answer dialog, with the answers side by side or stacked. Each
 * builder adds the Dialog2Buttons component first, because the buttons are bound to its methods,
 * then lays out the panel and hands both to Wire. Wire finds the parts by name, so a name changed
 * in a layout must change there too.
 */
#include "engine/ui/Image.h"
#include "engine/ui/theme/Layout.h"
#include "frame/Dialog2Buttons.h"
#include "frame/DialogAnimation.h"
#include "frame/views/FrameViews.h"

namespace tw {

using namespace engine::layout;
using engine::Object;

namespace {
// The backgrounds that custom data may choose, in BackgroundColor order: red, green, blue.
void UseBackgrounds(Dialog2Buttons& dialog) {
  const auto& theme = engine::Theme::Get();
  // The sprites are appended, so the position in this list is the index: 0 for Danger, 1 for
  // Primary, 2 for Secondary.
  for (auto kind :
       {engine::ButtonKind::Danger, engine::ButtonKind::Primary, engine::ButtonKind::Secondary})
    dialog.backgroundSprites.push_back(engine::Texture::Load(theme.Button(kind).normal));
}

void Wire(Dialog2Buttons& dialog, Object& panel) {
  dialog.txtTitle = panel.Find("Title");
  dialog.txtContent = panel.Find("Content");
  // The answers sit one level down, inside "Buttons", hence FindDeep; the other parts are direct
  // children of the panel.
  dialog.txtButtonNamePositive = panel.FindDeep("Positive");
  dialog.txtButtonNameNegative = panel.FindDeep("Negative");
  // The background stays unset when the button is not found.
  if (Object* yes = panel.FindDeep("Positive")) dialog.bgPositiveButton = yes->Get<engine::Image>();
  if (Object* no = panel.FindDeep("Negative")) dialog.bgNegativeButton = no->Get<engine::Image>();
  dialog.btnClose = panel.Find("Close");
  UseBackgrounds(dialog);
}
}  // namespace

Object& BuildDialog2Buttons(Object& root) {
  auto& dialog = root.Add<Dialog2Buttons>();
  AddDialogAnimator(root);
  Object& panel =
      Panel(root, PanelOptions{.dimBehind = false},  //
            Title("").Width(kTitleWidth),            //
            Body("", "Content").Height(kMessageHeight),
            Row("Buttons",
                Button("Negative", "_DIALOG_BUTTON_CANCEL", dialog,
                       &Dialog2Buttons::OnButtonNoClicked, {engine::ButtonKind::Secondary})
                    .Width(kButtonWidth),
                Button("Positive", "_DIALOG_BUTTON_OK", dialog, &Dialog2Buttons::OnButtonYesClicked)
                    .Width(kButtonWidth)),
            CloseButton(dialog, &Dialog2Buttons::OnCloseAllDialog));
  Wire(dialog, panel);
  return panel;
}

// Uses the same part names as the row layout, so Wire serves both; here Positive comes first, in
// the row it comes second.
Object& BuildDialog2Options(Object& root) {
  auto& dialog = root.Add<Dialog2Buttons>();
  AddDialogAnimator(root);
  Object& panel = Panel(
      root, PanelOptions{.dimBehind = false},  //
      Title("").Width(kTitleWidth),            //
      Body("", "Content").Height(kMessageHeight),
      Column("Buttons",
             Button("Positive", "_DIALOG_BUTTON_OK", dialog, &Dialog2Buttons::OnButtonYesClicked)
                 .Width(kOptionWidth),
             Button("Negative", "_DIALOG_BUTTON_CANCEL", dialog, &Dialog2Buttons::OnButtonNoClicked,
                    {engine::ButtonKind::Secondary})
                 .Width(kOptionWidth)),
      CloseButton(dialog, &Dialog2Buttons::OnCloseAllDialog));
  Wire(dialog, panel);
  return panel;
}

}  // namespace tw
