/*
 * Edits the on-screen pad through ten items handled by index. OnEnable sets each item's home, then
 * applies the stored places, opacity and style; Update watches for overlaps; ApplySettings writes
 * the result to Prefs. Places are stored as fractions of the screen, with x counted from the side
 * the item belongs to. Items may be missing, so each loop checks for null.
 */
#include "input/AdvancedControlEditor.h"

#include "emulation/Prefs.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "input/ButtonDragger.h"
#include "input/ButtonOverlay.h"
#include "input/ControlLayoutManager.h"
#include "platform/Log.h"

namespace tw {

using engine::Vec2;

// The order is a contract: DefaultOf and the picture table in SetControllerStyle use the same
// indexes, index 0 is treated as the pad, and SetAllButtonsVisibility takes a leading part of the
// list.
std::array<ButtonDragger*, 10> AdvancedControlEditor::Items() const {
  return {dPad.get(), btnA.get(), btnB.get(),  btnC.get(),  btnX.get(),
          btnY.get(), btnZ.get(), btnC1.get(), btnC2.get(), btnC3.get()};
}

// Same order as Items, so a label and its item share an index.
std::array<ButtonOverlay*, 10> AdvancedControlOverlay::Labels() const {
  return {dPad.get(), btnA.get(), btnB.get(),  btnC.get(),  btnX.get(),
          btnY.get(), btnZ.get(), btnC1.get(), btnC2.get(), btnC3.get()};
}

// The index is not checked and must be below 10. Without a layout manager the result is a default
// Vec2.
Vec2 AdvancedControlEditor::DefaultOf(size_t index) const {
  ControlLayoutManager* m = controlLayoutManager.get();
  if (!m) return {};
  const Vec2 defaults[10] = {m->DPAD_DEF, m->BTNA_DEF, m->BTNB_DEF,  m->BTNC_DEF,  m->BTNX_DEF,
                             m->BTNY_DEF, m->BTNZ_DEF, m->BTNC1_DEF, m->BTNC2_DEF, m->BTNC3_DEF};
  return defaults[index];
}

void AdvancedControlEditor::OnEnable() {
  // Enabling can happen repeatedly; the setup runs only once, so later enables leave the edited
  // places alone.
  if (initialised) return;
  if (!controlLayoutManager && engine::Runtime::Exists())
    controlLayoutManager = engine::Runtime::Get().scenes().FindObjectOfType<ControlLayoutManager>();
  // Comes before the loop so that DefaultOf reads the defaults after this selection.
  if (controlLayoutManager) controlLayoutManager->SelectDefaultParameters();
  const Vec2 screen = engine::Canvas::ScreenSize();
  const auto items = Items();
  for (size_t i = 0; i < items.size(); ++i) {
    ButtonDragger* item = items[i];
    if (!item) continue;
    const Vec2 d = DefaultOf(i);
    // The pad counts x from the left, the others from the right. On a 1000 by 500 screen, a
    // default of 0.2, 0.3 puts the pad at 200, 150 and a button at 800, 150.
    const Vec2 home =
        i == 0 ? Vec2{d.x * screen.x, d.y * screen.y} : Vec2{(1 - d.x) * screen.x, d.y * screen.y};
    item->SetOrigin(item->WorldPoint(home));
  }
  SetPositionFromConfig();
  UpdateOpacity(Prefs::GetFloat(ControlLayoutManager::KEY_CONTROLLER_OPACITY, 1));
  initialised = true;
  SetControllerStyle(Prefs::GetInt(ControlLayoutManager::KEY_CONTROLLER_STYLE, MODERN));
}

void AdvancedControlEditor::Update() {
  // The mended overlap rule: true exactly while two shown items overlap at their current sizes.
  const auto items = Items();
  bool overlap = false;
  for (size_t i = 0; i < items.size() && !overlap; ++i) {
    if (!items[i] || !items[i]->object().activeInHierarchy()) continue;
    // Starting at i + 1 tests each pair once, at most 45 pairs for ten items, and the first hit
    // ends both loops.
    for (size_t j = i + 1; j < items.size() && !overlap; ++j)
      if (items[j] && items[j]->object().activeInHierarchy() &&
          items[i]->IsOverlapWithOtherButton(*items[j]))
        overlap = true;
  }
  hasButtonOverlap = overlap;
}

void AdvancedControlEditor::SetPositionFromConfig() {
  const auto items = Items();
  for (size_t i = 0; i < items.size(); ++i) {
    ButtonDragger* item = items[i];
    if (!item) continue;
    const std::string fallback = i == 0 ? "L" : "R";
    // The side must be set before GetOffset, which mirrors x by it. A stored value other than "L"
    // means right.
    item->side = Prefs::GetString(item->keyName + "_side", fallback) == "L"
                     ? ButtonDragger::Side::LEFT
                     : ButtonDragger::Side::RIGHT;
    item->SetPosition(item->WorldPoint(GetOffset(*item, DefaultOf(i))));
    item->Scale(item->CurrentScaleRatio());
  }
}

// A stored x of 0.1 on a screen 1000 wide gives 100 on the left side and 900 on the right, so the
// same number describes mirrored places.
Vec2 AdvancedControlEditor::GetOffset(const ButtonDragger& item, Vec2 def) const {
  const Vec2 screen = engine::Canvas::ScreenSize();
  const float x = Prefs::GetFloat(item.keyName + "_offset_x", def.x);
  const float y = Prefs::GetFloat(item.keyName + "_offset_y", def.y);
  return item.side == ButtonDragger::Side::LEFT ? Vec2{x * screen.x, y * screen.y}
                                                : Vec2{(1 - x) * screen.x, y * screen.y};
}

// Each item saves its own place, clamped first; the style and the button layout belong to the
// whole pad and are stored once.
void AdvancedControlEditor::ApplySettings() {
  for (ButtonDragger* item : Items())
    if (item) {
      // Hidden items get no per-frame clamp; what is stored lies inside the bounds all the same.
      item->CalculateBoundaries();
      item->ClampToBounds();
      item->SavePosition();
    }
  Prefs::SetInt(ControlLayoutManager::KEY_CONTROLLER_STYLE, controllerStyleIndex);
  Prefs::SetInt(ControlLayoutManager::KEY_BUTTON_LAYOUT, currentButtonLayout);
}

void AdvancedControlEditor::ResetButtonPosition() {
  for (ButtonDragger* item : Items())
    if (item) item->ResetPosition();
}

void AdvancedControlEditor::ResetButtonScale() {
  for (ButtonDragger* item : Items())
    if (item) item->Scale(1);
}

void AdvancedControlEditor::SwitchSide() {
  for (ButtonDragger* item : Items())
    if (item) item->SwitchSide();
}

void AdvancedControlEditor::SetDraggableStatus(bool status) {
  for (ButtonDragger* item : Items())
    if (item) item->IsDraggable = status;
}

void AdvancedControlEditor::SetControllerStyle(int index) {
  // Recorded before the manager is checked, so ApplySettings stores the chosen style even if no
  // picture could be changed.
  controllerStyleIndex = index;
  ControlLayoutManager* m = controlLayoutManager.get();
  if (!m) {
    platform::Log(platform::LogLevel::Warning, "CONTROL", "controlLayoutManager is null");
    return;
  }
  // Any index other than ARCADE shows the MODERN pictures.
  const ControllerStyle& s = m->controllerStyles[index == ARCADE ? ARCADE : MODERN];
  // These point into the manager's style entry and are used only within this call. Entry 0 just
  // keeps the indexes aligned, since the pad takes dPadPicture.
  const std::string* pictures[10] = {&s.dPad,    &s.buttonA, &s.buttonB,  &s.buttonC,  &s.buttonX,
                                     &s.buttonY, &s.buttonZ, &s.buttonC1, &s.buttonC2, &s.buttonC3};
  // The Arcade pad is a stick: its ring stands for it.
  const std::string dPadPicture = index == ARCADE && !m->stickRing.empty() ? m->stickRing : s.dPad;
  const auto items = Items();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]) items[i]->SetPicture(i == 0 ? dPadPicture : *pictures[i]);
}

void AdvancedControlEditor::SetControllerScale(int) {
  const auto items = Items();
  const char* keys[10] = {"dpad",  "btn_a", "btn_b", "btn_c", "btn_x",
                          "btn_y", "btn_z", "btn_x", "btn_y", "btn_z"};
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    const float s = Prefs::GetFloat(std::string(keys[i]) + "_scale", 1);
    items[i]->Scale(s);
  }
}

void AdvancedControlEditor::SetAllButtonsVisibility(bool visible) {
  const auto items = Items();
  // Layout 6 covers the first seven items, the pad and A to Z; any other covers four, the pad and
  // A, B, C. The last three items are not touched.
  const size_t count = currentButtonLayout == 6 ? 7 : 4;
  for (size_t i = 0; i < count; ++i) {
    ButtonDragger* item = items[i];
    if (!item) continue;
    item->SetPictureShown(visible);
    // The size label's text and background follow the picture, so no label stays behind for a
    // hidden item.
    if (ButtonOverlay* label = item->overlay.get()) {
      if (label->text) label->text->object().SetActive(visible);
      if (label->bg) label->bg->object().SetActive(visible);
    }
  }
}

void AdvancedControlEditor::UpdateOpacity(float opacity) {
  // White keeps the pictures' own colours, so only the transparency changes.
  for (ButtonDragger* item : Items())
    if (item) item->SetColor(engine::Color::White().WithAlpha(opacity));
}

// X, Y and Z are active only in layout 6, and C1 to C3 are switched off in every layout. Inactive
// items drop out of the overlap test in Update.
void AdvancedControlEditor::ShowLayout(int layout) {
  currentButtonLayout = layout;
  for (ButtonDragger* item : {btnX.get(), btnY.get(), btnZ.get()})
    if (item) item->object().SetActive(layout == 6);
  for (ButtonDragger* item : {btnC1.get(), btnC2.get(), btnC3.get()})
    if (item) item->object().SetActive(false);
}

void AdvancedControlEditor::SetOverlayPosition(int) {
  for (ButtonDragger* item : Items())
    if (item) item->ScaleOverlay();
}

}  // namespace tw
