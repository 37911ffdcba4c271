/*
 * Builds the touch layout editor in three pieces: the settings dialog, the pad of draggable items
 * and the layer of size labels. The dialog's builder makes just its own panels and region guides;
 * the other two builders go into the dialog as templates for it to run. The table kItems drives
 * both of them, so an item and its label share an index and land in matching slots. The dialog's
 * fields are filled by looking objects up by name once the panels exist, so a name in the tree
 * must change together with its lookup.
 */
#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/theme/FitInParent.h"
#include "engine/ui/theme/Layout.h"
#include "engine/ui/theme/LayoutParts.h"
#include "frame/DialogAnimation.h"
#include "input/AdvancedControlEditor.h"
#include "input/ButtonDragger.h"
#include "input/ButtonOverlay.h"
#include "input/ControlLayoutManager.h"
#include "input/DialogAdvancedControlSettings.h"
#include "input/HapticTouch.h"
#include "input/views/InputViews.h"

namespace tw {

using namespace engine::layout;
using engine::Object;
using engine::Vec2;

namespace {

// The editor's camera shows ten world units of height, centred on the origin.
constexpr float kHalfHeight = 5;

// One pad control in the editor. `name` names the item's object and, with "Label" added, the
// label's object; `keyName` is handed to the dragger, and `left` picks the side the item starts
// on.
struct ItemSpec {
  const char* name;
  const char* keyName;
  bool left;
  float size;  // side of the pad control, in shares of the screen's shorter side
  // Becomes the label's baseOffset, larger for the ring (1.2) than for the big (0.5) and small
  // (0.42) buttons.
  float labelOffset;
};

// Sizes match the play pad's, so an item is as large as the control it stands for.
ControlLayoutManager kSizes;
// Filled at start-up from kSizes, which must stay defined above it: objects of one source file are
// initialised in the order they are defined. The entries must also keep the order of ItemSlot and
// LabelSlot; index 4, for one, is ButtonX here and btnX in both.
const ItemSpec kItems[10] = {
    {"DPad", ControlLayoutManager::key_dpad, true, kSizes.dPadRingSize, 1.2f},
    {"ButtonA", ControlLayoutManager::key_btn_a, false, kSizes.bigButtonSize, 0.5f},
    {"ButtonB", ControlLayoutManager::key_btn_b, false, kSizes.bigButtonSize, 0.5f},
    {"ButtonC", ControlLayoutManager::key_btn_c, false, kSizes.bigButtonSize, 0.5f},
    {"ButtonX", ControlLayoutManager::key_btn_x, false, kSizes.smallButtonSize, 0.42f},
    {"ButtonY", ControlLayoutManager::key_btn_y, false, kSizes.smallButtonSize, 0.42f},
    {"ButtonZ", ControlLayoutManager::key_btn_z, false, kSizes.smallButtonSize, 0.42f},
    {"ButtonC1", ControlLayoutManager::key_btn_c1, false, kSizes.smallButtonSize, 0.42f},
    {"ButtonC2", ControlLayoutManager::key_btn_c2, false, kSizes.smallButtonSize, 0.42f},
    {"ButtonC3", ControlLayoutManager::key_btn_c3, false, kSizes.smallButtonSize, 0.42f},
};

// The array is local, but it holds addresses of the editor's own fields, so the returned pointer
// stays good while the editor lives. `i` is not checked and must be below 10.
engine::Ref<ButtonDragger>* ItemSlot(AdvancedControlEditor& e, size_t i) {
  engine::Ref<ButtonDragger>* slots[10] = {&e.dPad, &e.btnA, &e.btnB,  &e.btnC,  &e.btnX,
                                           &e.btnY, &e.btnZ, &e.btnC1, &e.btnC2, &e.btnC3};
  return slots[i];
}

// The overlay's counterpart of ItemSlot, in the same order, so that label i belongs to item i.
engine::Ref<ButtonOverlay>* LabelSlot(AdvancedControlOverlay& o, size_t i) {
  engine::Ref<ButtonOverlay>* slots[10] = {&o.dPad, &o.btnA, &o.btnB,  &o.btnC,  &o.btnX,
                                           &o.btnY, &o.btnZ, &o.btnC1, &o.btnC2, &o.btnC3};
  return slots[i];
}

// Splits a dropdown row at `labelShare` once the row is built, by moving the anchors of its two
// parts. For Style, 390 wide with a share of 0.34, the label gets 132.6 - 28 = 104.6 units and the
// list 257.4 - 16 = 241.4.
Node Choice(const char* name, const char* label, const std::vector<std::string>& options,
            DialogAdvancedControlSettings& d, void (DialogAdvancedControlSettings::*method)(int),
            float width, float labelShare) {
  // A short label and a wide list: the vibration caption names its setting too. Both stretch
  // with the row, which the panel may narrow.
  return DropdownRow(name, label, options, d, method).Width(width).Then([labelShare](Object& row) {
    if (Object* text = row.Find("Label")) {
      auto& r = text->rect();
      r.anchorMin.x = 0;
      r.anchorMax.x = labelShare;
      r.sizeDelta.x = -28;
    }
    if (Object* list = row.Find("Dropdown")) {
      auto& r = list->rect();
      r.anchorMin.x = labelShare;
      r.anchorMax.x = 1;
      r.sizeDelta.x = -16;
    }
  });
}

// Gives the panels' buttons one width and makes Secondary the default kind, so that the two
// Confirm buttons, which pass Primary, stand out.
Node Action(const char* name, const char* label, DialogAdvancedControlSettings& d,
            void (DialogAdvancedControlSettings::*method)(),
            engine::ButtonKind kind = engine::ButtonKind::Secondary) {
  return Button(name, label, d, method, {kind}).Width(250);
}

// A bar of controls along the top of the screen, clear of the pad's regions below it.
Object& TopBar(const char* name, Object& panel) {
  panel.SetName(name);
  auto& r = panel.rect();
  // Anchors and pivot share the top centre, so the offset of -10 hangs the panel's top edge just
  // below the screen's, and the scale below shrinks it towards that edge.
  r.anchorMin = r.anchorMax = r.pivot = {0.5f, 1};
  r.anchoredPosition = {0, -10};
  // A fixed size, small enough for the 38 per cent of the height above the pad's regions on
  // every screen from 4:3 to 21:9 (canvases follow the height).
  r.localScale = {0.7f, 0.7f};
  // The scale set above is meant to stay fixed, so the component that fits a panel to its parent
  // has to go.
  if (auto* fit = panel.Get<engine::FitInParent>()) engine::Object::Destroy(*fit);
  return panel;
}

}  // namespace

// Builds the items the player drags. The editor gets its camera, its panel and all ten item slots
// while the root is still off, because enabling it is what places the items.
Object& BuildAdvancedControlEditor(Object& parent) {
  Object& root = parent.AddChild("AdvancedControlEditor");
  // Switched on once its items are in place: its first enable places them.
  root.SetActive(false);
  root.rect().Fill();
  auto& editor = root.Add<AdvancedControlEditor>();
  root.Add<HapticTouch>();
  auto& camera = root.Add<engine::Camera>();
  camera.orthographicSize = kHalfHeight;
  editor.camera = &camera;
  Object& panel = root.AddChild("Panel");
  panel.rect().Fill();
  editor.panel = &panel;
  // Pad sizes are shares of the shorter side, but the camera fixes the height at ten units, so the
  // factor depends on the screen's shape. At 1920x1080 it is 10 * 1080 / 1080 = 10; at 1080x1920
  // it is 10 * 1080 / 1920 = 5.625. A height of zero falls back to 10 instead of dividing by it.
  const Vec2 screen = engine::Canvas::ScreenSize();
  // World units per share of the shorter side.
  const float perShare =
      screen.y > 0 ? 2 * kHalfHeight * std::min(screen.x, screen.y) / screen.y : 2 * kHalfHeight;
  for (size_t i = 0; i < 10; ++i) {
    const ItemSpec& spec = kItems[i];
    Object& o = panel.AddChild(spec.name);
    o.rect().Fill();
    o.tag = "acs_button";
    auto& item = o.Add<ButtonDragger>();
    item.keyName = spec.keyName;
    // `side` and `origin` start out equal, both taken from the table.
    item.origin = item.side = spec.left ? ButtonDragger::Side::LEFT : ButtonDragger::Side::RIGHT;
    // The table holds the full side, hence the half. With a factor of 10, a size of 0.2 would give
    // a radius of 1 world unit. Both radii start the same because the original scale is 1.
    item.radius = item.scaledRadius = spec.size / 2 * perShare;
    item.originalScale = {1, 1};
    // The link goes both ways: the item knows its editor, and the editor's slot below points at
    // the item.
    item.advancedControlEditor = &editor;
    *ItemSlot(editor, i) = &item;
  }
  root.SetActive(true);
  return root;
}

// Builds one label per entry of kItems, each a plate and a text of the same size under a common
// object, so moving that object moves both.
Object& BuildAdvancedControlOverlay(Object& parent) {
  const auto& t = engine::Theme::Get();
  Object& root = parent.AddChild("AdvancedControlOverlay");
  root.rect().Fill();
  auto& layer = root.Add<AdvancedControlOverlay>();
  for (size_t i = 0; i < 10; ++i) {
    Object& o = root.AddChild(std::string(kItems[i].name) + "Label");
    // Anchored to the lower left corner with no size of its own, so its anchored position counts
    // from that corner and is the point the plate and text sit on.
    o.rect().anchorMin = o.rect().anchorMax = {0, 0};
    o.rect().sizeDelta = {0, 0};
    auto& label = o.Add<ButtonOverlay>();
    label.baseOffset = kItems[i].labelOffset;
    Object& bg = o.AddChild("Bg");
    bg.rect().sizeDelta = {62, 34};
    bg.SetActive(false);  // shown with its item
    auto& plate = bg.Add<engine::Image>();
    plate.SetColor(engine::Color{12, 14, 30, 200});
    // Neither the plate nor the text takes the pointer, so a label lying over an item does not
    // block a drag.
    plate.raycastTarget = false;
    Object& words = o.AddChild("Text");
    words.rect().sizeDelta = {62, 34};
    words.SetActive(false);
    auto& text = words.Add<engine::Text>();
    text.SetFontSize(t.type.caption);
    text.SetColor(t.colors.accent);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetWrap(false);
    // Matches the original scale of {1, 1} that the editor gives its items.
    text.SetPlainText("1.0");
    text.raycastTarget = false;
    label.bg = &plate;
    label.text = &text;
    *LabelSlot(layer, i) = &label;
  }
  return root;
}

// Fills `root` with the dialog component, the backdrop, the region guides and two top panels, one
// for the layout and one for the opacity, then wires the dialog's fields to them.
Object& BuildDialogAdvancedControlSettings(Object& root) {
  root.rect().Fill();
  auto& d = root.Add<DialogAdvancedControlSettings>();
  AddDialogAnimator(root);
  // Only the functions are stored here; nothing of the pad or its labels is built until the dialog
  // calls them.
  d.editorTemplate = BuildAdvancedControlEditor;
  d.overlayTemplate = BuildAdvancedControlOverlay;

  Object& background = root.AddChild("Background");
  background.rect().Fill();
  auto& bg = background.Add<engine::Image>();
  bg.SetColor(engine::Color::Black().WithAlpha(0.8f));
  d.bgImg = &bg;
  // The regions the pad's controls may take, faintly marked.
  for (const char* name : {"Layout3", "Layout6"}) {
    Object& guide = root.AddChild(name);
    guide.rect().Fill();
    for (int side = 0; side < 2; ++side) {
      Object& region = guide.AddChild(side ? "Right" : "Left");
      // The anchors alone give the region its extent, as sizeDelta is zero. If kRegionWidth were
      // 0.4, the left region would run from 0 to 0.4 and the right one from 0.6 to 1, both up from
      // the bottom edge to kRegionHeight.
      region.rect().anchorMin = {side ? 1 - ButtonDragger::kRegionWidth : 0, 0};
      region.rect().anchorMax = {side ? 1 : ButtonDragger::kRegionWidth,
                                 ButtonDragger::kRegionHeight};
      region.rect().sizeDelta = {0, 0};
      auto& shade = region.Add<engine::Image>();
      shade.SetColor(engine::Color::White().WithAlpha(0.035f));
      // The marks cover the area where items are dragged, so they must let the pointer through.
      shade.raycastTarget = false;
    }
  }
  d.buttonLayout_3_bg = root.Find("Layout3");
  d.buttonLayout_6_bg = root.Find("Layout6");

  // The object names given here (Style, Vibration, Confirm) are looked up again below without a
  // null check, so renaming one here alone would crash the build of the dialog.
  Object& layoutPanel = TopBar(
      "LayoutPanel",
      Panel(root, PanelOptions{.dimBehind = false},
            Row("Choices",
                Choice("Style", "_ADVANCED_CONTROL_STYLE",
                       {"_ADVANCED_CONTROL_MODERN", "_ADVANCED_CONTROL_ARCADE"}, d,
                       &DialogAdvancedControlSettings::OnControllerStyleSelected, 390, 0.34f),
                Choice("Vibration", "_ADVANCED_CONTROL_FEEDBACK",
                       {"_HAPTIC_OFF", "_HAPTIC_WEAK", "_HAPTIC_STRONG"}, d,
                       &DialogAdvancedControlSettings::OnHapticIntensitySelected, 560, 0.31f)),
            Row("Actions",
                Action("SwitchSide", "_ADVANCED_CONTROL_SWITCH_SIDE", d,
                       &DialogAdvancedControlSettings::OnSwitchSideButtonPressed),
                Action("Opacity", "_ADVANCED_CONTROL_OPACITY", d,
                       &DialogAdvancedControlSettings::OpenOpacityEditorUI),
                Action("Reset", "_ADVANCED_CONTROL_RESET", d,
                       &DialogAdvancedControlSettings::OnResetButtonPressed)),
            Row("Leave",
                Action("Close", "_DIALOG_BUTTON_CANCEL", d,
                       &DialogAdvancedControlSettings::OnCloseButtonPressed),
                Action("Confirm", "_ADVANCED_CONTROL_CONFIRM", d,
                       &DialogAdvancedControlSettings::OnConfirmButtonPressed,
                       engine::ButtonKind::Primary))));
  // The layout choice is kept out of sight: the editor edits the three-button pad.
  Object& layoutRow = Choice("Layout", "_ADVANCED_CONTROL_LAYOUT",
                             {"_ADVANCED_CONTROL_3_BUTTONS", "_ADVANCED_CONTROL_6_BUTTONS"}, d,
                             &DialogAdvancedControlSettings::OnButtonLayoutSelected, 390, 0.34f)
                          .Build(root);
  // Switched off but still built, since the dialog's layoutSelect is taken from its dropdown
  // below.
  layoutRow.SetActive(false);
  // Shares the panel with the rows it serves. It needs the dialog and the vibration dropdown, and
  // the dialog in turn keeps the panel object, not this component.
  auto& ui = layoutPanel.Add<ControlLayoutEditorUI>();
  ui.dialog = &d;
  d.controlLayoutEditorUI = &layoutPanel;
  d.styleSelect = layoutPanel.FindDeep("Style")->Find("Dropdown")->Get<engine::Dropdown>();
  d.hapticSelect = layoutPanel.FindDeep("Vibration")->Find("Dropdown")->Get<engine::Dropdown>();
  ui.hapticDropdown = d.hapticSelect;
  d.layoutSelect = layoutRow.Find("Dropdown")->Get<engine::Dropdown>();
  d.confirmButton = layoutPanel.FindDeep("Confirm")->Get<engine::Button>();

  // Its buttons are named ResetOpacity and ConfirmOpacity, apart from the layout panel's Reset and
  // Confirm, and call handlers of their own.
  Object& opacityPanel =
      TopBar("OpacityPanel",
             Panel(root, PanelOptions{.dimBehind = false},
                   SliderRow("OpacitySlider", "_ADVANCED_CONTROL_OPACITY", d,
                             &DialogAdvancedControlSettings::OnOpacityValueChanged, 100, 0, 100)
                       .Width(700),
                   Row("OpacityActions",
                       Action("ResetOpacity", "_ADVANCED_CONTROL_RESET", d,
                              &DialogAdvancedControlSettings::OnResetOpacityPressed),
                       Action("ConfirmOpacity", "_ADVANCED_CONTROL_CONFIRM", d,
                              &DialogAdvancedControlSettings::OnConfirmOpacityPressed,
                              engine::ButtonKind::Primary))));
  d.opacityEditorUI = &opacityPanel;
  d.opacitySlider = opacityPanel.FindDeep("Slider")->Get<engine::Slider>();
  return root;
}

}  // namespace tw
