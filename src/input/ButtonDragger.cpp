/*
 * Turns finger input into a position and a size for one pad item, keeps both in world units, and
 * converts them to pixels for drawing, hit tests and saving. A press records the time and place, a
 * drag moves the item by the finger's steps, and a short press moves on to the next size. Scale
 * and SwitchSide recompute the drag bounds, which the frame update then applies. Window points
 * count y down and layout points count y up, so the conversion helpers flip y between them.
 */
#include "input/ButtonDragger.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "emulation/Prefs.h"
#include "engine/core/Object.h"
#include "engine/draw/Renderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "input/AdvancedControlEditor.h"
#include "input/ButtonOverlay.h"
#include "input/HapticTouch.h"

namespace tw {

using engine::Vec2;

std::function<int64_t()> ButtonDragger::utcTicks = [] {
  using namespace std::chrono;
  return duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(
             system_clock::now().time_since_epoch())
      .count();
};

// The editor's own camera wins over the main one. The result can be null, so callers check it and
// fall back to plain pixels.
engine::Camera* ButtonDragger::Cam() const {
  if (AdvancedControlEditor* editor = advancedControlEditor.get(); editor && editor->camera)
    return editor->camera.get();
  return engine::Camera::Main();
}

Vec2 ButtonDragger::WorldPoint(Vec2 s) const {
  Vec2 screen = engine::Canvas::ScreenSize();
  engine::Camera* cam = Cam();
  return cam ? cam->ScreenToWorldPoint({s.x, screen.y - s.y}, screen) : s;
}

Vec2 ButtonDragger::ScreenPoint(Vec2 world) const {
  Vec2 screen = engine::Canvas::ScreenSize();
  engine::Camera* cam = Cam();
  if (!cam) return world;
  Vec2 p = cam->WorldToScreenPoint(world, screen);
  return {p.x, screen.y - p.y};
}

float ButtonDragger::PixelsPerUnit() const {
  engine::Camera* cam = Cam();
  Vec2 screen = engine::Canvas::ScreenSize();
  // orthographicSize is half the visible height in world units: 1080 pixels at size 5 give 1080 /
  // 10 = 108 pixels per unit.
  return cam && cam->orthographicSize > 0 ? screen.y / (2 * cam->orthographicSize) : 1;
}

Vec2 ButtonDragger::PointerWorld(Vec2 window) const {
  return WorldPoint({window.x, engine::Canvas::ScreenSize().y - window.y});
}

engine::Rect ButtonDragger::ScreenRect() const {
  Vec2 c = ScreenPoint(position_);
  float screenH = engine::Canvas::ScreenSize().y;
  float ppu = PixelsPerUnit();
  // Dividing by originalScale leaves the size ratio alone: radius 1 at ratio 1.2 and 108 pixels
  // per unit is 2 * 1.2 * 108 = 259.2 pixels wide.
  float w = 2 * radius * scale_.x / (originalScale.x != 0 ? originalScale.x : 1) * ppu;
  float h = 2 * radius * scale_.y / (originalScale.y != 0 ? originalScale.y : 1) * ppu;
  return {c.x - w / 2, screenH - c.y - h / 2, w, h};
}

void ButtonDragger::SetPosition(Vec2 p) {
  // The clamp in Update comes through here each frame, so an unmoved item must not mark itself
  // dirty.
  if (p == position_) return;
  position_ = p;
  MarkDirty();
}

void ButtonDragger::SetPicture(const std::string& path) {
  if (path == picturePath_) return;
  picturePath_ = path;
  texture_ = path.empty() ? nullptr : engine::Texture::Load(path);
  MarkDirty();
}

void ButtonDragger::SetPictureShown(bool shown) {
  if (shown == pictureShown_) return;
  pictureShown_ = shown;
  MarkDirty();
}

bool ButtonDragger::Raycast(Vec2 p) const {
  if (!pictureShown_) return false;
  engine::Rect r = ScreenRect();
  Vec2 d = p - r.Center();
  float reach = scaledRadius * PixelsPerUnit();
  return d.x * d.x + d.y * d.y <= reach * reach;
}

void ButtonDragger::Draw(engine::Renderer& renderer, float alpha) {
  if (!pictureShown_ || !texture_) return;
  renderer.DrawTexture(*texture_, ScreenRect(), {}, FinalColor(alpha));
}

void ButtonDragger::OnEnable() {
  const float stored = Prefs::GetFloat(keyName + "_scale", 1);
  // Compared exactly, as SavePosition writes a value from this same table; a stored value outside
  // it leaves the index as it was.
  for (size_t i = 0; i < scaleRatios.size(); ++i)
    if (scaleRatios[i] == stored) {
      currentRatioIndex = static_cast<int>(i);
      break;
    }
  // The size shows at once, with its label and bounds.
  Scale(CurrentScaleRatio());
  ShowLabel(true);
}

void ButtonDragger::OnDisable() { ShowLabel(false); }

void ButtonDragger::ShowLabel(bool shown) {
  if (ButtonOverlay* label = overlay.get()) {
    if (label->bg) label->bg->object().SetActive(shown);
    if (label->text) label->text->object().SetActive(shown);
  }
}

void ButtonDragger::CalculateBoundaries() {
  const float r = scaledRadius = radius * CurrentScaleRatio();
  Vec2 screen = engine::Canvas::ScreenSize();
  Vec2 p0 = WorldPoint({0, 0});
  Vec2 p1 = WorldPoint({kRegionWidth * screen.x, kRegionHeight * screen.y});
  // The right-hand bounds mirror the left-hand ones about world x = 0, so the camera must be
  // centred there. With p0.x = -8, p1.x = -0.8 and r = 1, the left side allows -7 to -1.8 and the
  // right side 1.8 to 7.
  if (side == Side::LEFT) {
    leftBound = p0.x + r;
    rightBound = p1.x - r;
  } else {
    leftBound = -p1.x + r;
    rightBound = -p0.x - r;
  }
  lowerBound = p0.y + r;
  upperBound = p1.y - r;
}

void ButtonDragger::Update() { ClampToBounds(); }

void ButtonDragger::ClampToBounds() {
  // std::clamp needs low <= high; for an item too wide for its region, the max shrinks the range
  // to leftBound alone.
  x = std::clamp(position_.x, leftBound, std::max(leftBound, rightBound));
  y = std::clamp(position_.y, lowerBound, std::max(lowerBound, upperBound));
  SetPosition({x, y});
}

void ButtonDragger::OnPointerDown(engine::PointerEventData& data) {
  if (mousePressed) return;
  lastPressedTime = utcTicks();
  lastMousePosition = currentMousePosition = PointerWorld(data.position);
  mousePressed = true;
  if (canVibrate) {
    HapticTouch::Vibrate();
    canVibrate = false;
  }
}

void ButtonDragger::OnDrag(engine::PointerEventData& data) {
  if (!IsDraggable) return;
  currentMousePosition = PointerWorld(data.position);
  Vec2 p = position_ + (currentMousePosition - lastMousePosition);
  p.x = std::clamp(p.x, leftBound, std::max(leftBound, rightBound));
  p.y = std::clamp(p.y, lowerBound, std::max(lowerBound, upperBound));
  SetPosition(p);
  // Advances even when the clamp held the item back, so the item moves as soon as the finger turns
  // round: 2 units past the bound and 0.5 back leaves it 0.5 inside.
  lastMousePosition = currentMousePosition;
}

void ButtonDragger::OnPointerUp(engine::PointerEventData&) {
  // Duration alone makes a tap: 0.1 s is 1,000,000 ticks, under the threshold, and steps the size.
  if (utcTicks() - lastPressedTime < CLICK_THRESHOLD) SwitchToNextSize();
  mousePressed = false;
  canVibrate = true;
}

void ButtonDragger::SwitchToNextSize() {
  currentRatioIndex = (currentRatioIndex + 1) % static_cast<int>(scaleRatios.size());
  Scale(CurrentScaleRatio());
}

// A negative ratio stands for the current one. CalculateBoundaries takes its radius from
// currentRatioIndex, not from ratio, so callers set the index first.
void ButtonDragger::Scale(float ratio) {
  if (ratio < 0) ratio = CurrentScaleRatio();
  scale_ = currentRatioIndex != 0 ? Vec2{ratio * originalScale.x, ratio * originalScale.y}
                                  : originalScale;
  MarkDirty();
  if (overlay) overlay->ScaleOffsetWithRatio(ratio);
  CalculateBoundaries();
}

void ButtonDragger::SwitchSide() {
  SetPosition({-position_.x, position_.y});
  side = side == Side::LEFT ? Side::RIGHT : Side::LEFT;
  CalculateBoundaries();
}

void ButtonDragger::ResetPosition() {
  // The switch comes first because it mirrors the position; after SetPosition it would flip
  // originalPosition to the other half.
  if (side != origin) SwitchSide();
  SetPosition(originalPosition);
  scale_ = originalScale;
  currentRatioIndex = 0;
  MarkDirty();
}

Vec2 ButtonDragger::GetOffSetVectorFromClosestAnchor() const {
  Vec2 screen = engine::Canvas::ScreenSize();
  Vec2 s = ScreenPoint(position_);
  if (screen.x <= 0 || screen.y <= 0) return {};
  // On a 1920 x 1080 screen, a right-hand item centred at (1728, 216) gives 192 / 1920 = 0.1 and
  // 216 / 1080 = 0.2.
  return {(side == Side::LEFT ? s.x : screen.x - s.x) / screen.x, s.y / screen.y};
}

void ButtonDragger::SavePosition() {
  Vec2 offset = GetOffSetVectorFromClosestAnchor();
  Prefs::SetFloat(keyName + "_offset_x", offset.x);
  Prefs::SetFloat(keyName + "_offset_y", offset.y);
  Prefs::SetFloat(keyName + "_scale", CurrentScaleRatio());
  Prefs::SetString(keyName + "_side", side == Side::RIGHT ? "R" : "L");
}

void ButtonDragger::AddOverlay(ButtonOverlay& label) {
  overlay = &label;
  label.target = this;
  ShowLabel(isActiveAndEnabled());
  Scale(CurrentScaleRatio());
}

void ButtonDragger::ScaleOverlay() {
  if (overlay) overlay->ScaleOffsetWithRatio(CurrentScaleRatio());
}

bool ButtonDragger::IsOverlapWithOtherButton(const ButtonDragger& other) const {
  Vec2 d = position_ - other.position_;
  float limit = (scaledRadius + other.scaledRadius) * OVERLAP_LIMIT;
  return d.x * d.x + d.y * d.y < limit * limit;
}

}  // namespace tw
