/*
 * Builds the one-button dialog: the component is added first so that the buttons can bind to its
 * methods, and the parts are then looked up by the names given in the layout.
 */
#include "engine/ui/theme/Layout.h"
#include "frame/DialogAnimation.h"
#include "frame/DialogConfirmation.h"
#include "frame/views/FrameViews.h"

namespace tw {

using namespace engine::layout;
using engine::Object;

Object& BuildDialogConfirmation(Object& root) {
  auto& dialog = root.Add<DialogConfirmation>();
  AddDialogAnimator(root);
  Object& panel =
      Panel(root, PanelOptions{.dimBehind = false},  //
            Title("").Width(kTitleWidth),            //
            Body("", "Content").Height(kMessageHeight),
            Button("OK", "_DIALOG_BUTTON_OK", dialog, &DialogConfirmation::OnButtonClicked)
                .Width(kButtonWidth),
            CloseButton(dialog, &DialogConfirmation::OnCloseButtonClicked).Hidden());
  // One object may serve two fields: "Title" is both header and title text, "OK" both button and
  // label.
  dialog.header = panel.Find("Title");
  dialog.txtTitle = panel.Find("Title");
  dialog.txtContent = panel.Find("Content");
  dialog.btnOK = panel.Find("OK");
  dialog.txtPositiveButton = panel.Find("OK");
  dialog.btnClose = panel.Find("Close");
  return panel;
}

}  // namespace tw
