/*
 * Builds the waiting dialog: a pulsing spinner, a message and a cancel button. The layout runs
 * Breathe on the spinner as it is built, and the dialog's fields are then filled by looking the
 * parts up by name.
 */
#include "engine/ui/Animator.h"
#include "engine/ui/theme/Layout.h"
#include "frame/DialogAnimation.h"
#include "frame/DialogLoading.h"
#include "frame/views/FrameViews.h"

namespace tw {

using namespace engine::layout;
using engine::Object;

namespace {
// The spinner breathes while the dialog waits.
void Breathe(Object& icon) {
  auto& animator = icon.Add<engine::Animator>();
  // Unscaled time keeps the pulse going even when the game's time is slowed or stopped.
  animator.unscaledTime = true;
  engine::AnimationState pulse;
  pulse.loop = true;
  // Keys are time and value. Both curves start and end at 1, so the loop has no jump; at 0.6
  // seconds alpha is 0.35 and scale 0.88.
  pulse.alpha = engine::Curve{{{0.f, 1.f}, {0.6f, 0.35f}, {1.2f, 1.f}}};
  pulse.scale = engine::Curve{{{0.f, 1.f}, {0.6f, 0.88f}, {1.2f, 1.f}}};
  animator.AddState("Pulse", std::move(pulse));
  animator.Play("Pulse");
}
}  // namespace

Object& BuildDialogLoading(Object& root) {
  auto& dialog = root.Add<DialogLoading>();
  AddDialogAnimator(root);
  const auto& theme = engine::Theme::Get();
  Object& panel = Panel(root, PanelOptions{.dimBehind = false, .ribbon = false},
                        Image("Spinner", theme.Icon("refresh"), {72, 72}).Then(Breathe),
                        Body("", "Title").Height(90),
                        Button("Button", "_DIALOG_BUTTON_CANCEL", dialog,
                               &DialogLoading::OnButtonClicked, {engine::ButtonKind::Secondary})
                            .Width(kButtonWidth));
  // "Title" is the body text here, as this panel has no ribbon.
  dialog.txtTitle = panel.Find("Title");
  // The button's label; the button is its parent.
  if (Object* button = panel.Find("Button")) dialog.txtButtonDone = button->Find("Label");
  return panel;
}

}  // namespace tw
