/*
 * Builds the waiting dialog's widgets under the given root, then gives the dialog component
 * references to the parts it works with. The two steps are tied together by widget names: each
 * name passed to a builder is looked up again with FindDeep, so a rename has to be made in both
 * places.
 */
#include "engine/core/Object.h"
#include "engine/ui/theme/Layout.h"
#include "frame/DialogAnimation.h"
#include "frame/TemplateRegistry.h"
#include "frame/views/FrameViews.h"
#include "netplay/dialogs/DialogWaitingMult.h"
#include "netplay/dialogs/views/NetplayViews.h"

namespace tw {

using namespace engine::layout;
using engine::Object;

Object& BuildDialogWaitingMult(Object& root) {
  auto& dialog = root.Add<DialogWaitingMult>();
  AddDialogAnimator(root);
  // The component is added before the panel because the buttons take it as their click target.
  // Retry, Invite and the second spinner start hidden, which leaves Done and IconLoading showing.
  Object& panel =
      Panel(root, PanelOptions{.dimBehind = true},
            Title("_DIALOG_WAITING_MULTI_TITLE").Width(kTitleWidth), Spinner("IconLoading"),
            Body("", "Message").Height(kMessageHeight),
            Row("Buttons",
                Button("Done", "_DIALOG_BUTTON_QUIT", dialog, &DialogWaitingMult::OnDoneClick)
                    .Width(kButtonWidth),
                Button("Retry", "_DIALOG_BUTTON_RETRY", dialog, &DialogWaitingMult::OnRetryClick,
                       {engine::ButtonKind::Primary})
                    .Width(kButtonWidth)
                    .Hidden(),
                Button("Invite", "_DIALOG_BUTTON_INVITE", dialog, &DialogWaitingMult::OnInviteClick,
                       {engine::ButtonKind::Primary})
                    .Width(kButtonWidth)
                    .Hidden()),
            Spinner("RetryLoading").Hidden());
  // Refers to the body text named Message, which starts empty, and not to the panel's title.
  dialog.titleText = panel.FindDeep("Message");
  dialog.IconLoading = panel.FindDeep("IconLoading");
  dialog.btnDone = panel.FindDeep("Done");
  dialog.btnRetry = panel.FindDeep("Retry");
  dialog.btnInvite = panel.FindDeep("Invite");
  dialog.imgRetryLoading = panel.FindDeep("RetryLoading");
  return panel;
}

}  // namespace tw
