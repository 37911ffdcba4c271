/*
 * Lays out the game picture and picks its texture filter and material. Each of the three layouts
 * goes through Apply, which records the screen size and the pixel-perfect flag and then calls
 * UpdateGraphicFilter, which combines that flag with the stored filter mode. Events trigger the
 * same paths from outside, and Update repeats the layout when the screen size changes.
 */
#include "emulation/GraphicFilter.h"

#include <cmath>

#include "emulation/CindralManager.h"
#include "emulation/GraphicFilterS.h"
#include "emulation/Prefs.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Material.h"
#include "engine/ui/RawImage.h"
#include "frame/GameConfigs.h"

namespace tw {

using engine::Material;
using engine::Rect;
using engine::Vec2;

// The order matters: UpdateGraphicFilter picks by index, with 0 and 1 for classic, 2 and 3 for
// scanlines, and the odd ones for pixel-perfect.
std::array<std::shared_ptr<Material>, 4> GraphicFilter::DefaultShaders() {
  // No filtering of their own: the filter mode sets the texture's.
  auto scanlinesPixelPerfect =
      std::make_shared<Material>("Picture/ScanlinesPixelPerfect", Material::Shader::Scanlines);
  scanlinesPixelPerfect->scanlineStrength = 0.45f;
  return {std::make_shared<Material>("Picture/Classic", Material::Shader::Classic),
          std::make_shared<Material>("Picture/ClassicPixelPerfect", Material::Shader::Classic),
          std::make_shared<Material>("Picture/Scanlines", Material::Shader::Scanlines),
          scanlinesPixelPerfect};
}

void GraphicFilter::Awake() {
  if (!m_Image) m_Image = object().Get<engine::RawImage>();
  if (GraphicFilterS::isUsePixelPerfect())
    PixelPerfect();
  else
    Noob();
  filterMode = static_cast<GRAPHIC_FILTER_MODE>(Prefs::GetInt(GameConfigs::KEY_FILTER_MODE, 0));
  m_OnChangeFilter = EventManager::StartListening(
      "ChangeFilter", engine::Bind(this, &GraphicFilter::UpdateGraphicFilter));
  m_OnTogglePixelPerfect = EventManager::StartListening(
      "TogglePixelPerfect", engine::Bind(this, &GraphicFilter::TogglePixelPerfect));
  listening_ = true;
  TogglePixelPerfect();
}

void GraphicFilter::OnDestroy() {
  // Nothing was registered if Awake did not run, so there is nothing to take back.
  if (!listening_) return;
  listening_ = false;
  EventManager::StopListening("ChangeFilter", m_OnChangeFilter);
  EventManager::StopListening("TogglePixelPerfect", m_OnTogglePixelPerfect);
}

// A picture without a texture asks again at each update until the session has one. The layout is
// redone only when the screen differs from laidOutFor_, which Apply sets, so it does not repeat by
// itself.
void GraphicFilter::Update() {
  if (m_Image && !m_Image->texture()) UpdateGraphicFilter();
  if (engine::Canvas::ScreenSize() == laidOutFor_) return;
  ApplyLayout(PixelType);
  if (engine::Runtime::Exists()) engine::Runtime::Get().MarkDirty();
}

void GraphicFilter::Change() {
  // Default to fit-width, fit-width to pixel-perfect, pixel-perfect to default.
  ApplyLayout(PixelType == 1 ? 2 : PixelType == 0 ? 1 : 0);
}

void GraphicFilter::ApplyLayout(int32_t type) {
  if (type == 0)
    PixelPerfect();
  else if (type == 2)
    FitWidth();
  else
    Noob();
}

void GraphicFilter::PixelPerfect() {
  Vec2 screen = engine::Canvas::ScreenSize();
  // Whole multiples of the console's 240 lines only, so every console pixel is k x k.
  float k = std::floor(screen.y / 240.f);
  // A screen 1080 high gives k = 4, a picture of 1280 x 960 moved by -32. Below 240 lines k would
  // be 0 and the picture would vanish, so it stays at 1.
  if (k < 1) k = 1;
  Apply(screen, {320 * k, 240 * k}, {0, -8 * k}, {0, 0, 1, 1}, true, 0);
}

// Shows 0.93 of the picture's height, about 223 of the 240 lines; FitWidth shows all of them at
// the same size.
void GraphicFilter::Noob() { Apply(kReference, kPictureSize, {0, 0}, {0, 0, 1, 0.93f}, false, 1); }

void GraphicFilter::FitWidth() {
  Apply(kReference, kPictureSize, {0, -21.4f}, {0, 0, 1, 1}, false, 2);
}

void GraphicFilter::Apply(Vec2 reference, Vec2 size, Vec2 position, Rect uv, bool pixelPerfect,
                          int32_t type) {
  laidOutFor_ = engine::Canvas::ScreenSize();
  if (engine::Object* parent = object().parent())
    if (auto* scaler = parent->Get<engine::CanvasScaler>())
      scaler->SetReferenceResolution(reference);
  auto& rect = object().rect();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = size;
  rect.anchoredPosition = position;
  if (m_Image) m_Image->SetUvRect(uv);
  // Must come before UpdateGraphicFilter, which reads this flag to choose the material.
  GraphicFilterS::SetIsUsePixelPerfect(pixelPerfect);
  PixelType = type;
  UpdateGraphicFilter();
}

void GraphicFilter::UpdateGraphicFilter() {
  filterMode = static_cast<GRAPHIC_FILTER_MODE>(Prefs::GetInt(GameConfigs::KEY_FILTER_MODE, 0));
  if (!m_Image) return;
  // The driver shows its texture before it raises "ChangeFilter"; a picture that has none yet
  // takes the session's.
  if (!m_Image->texture() && engine::Runtime::Exists())
    if (auto* driver = engine::Runtime::Get().scenes().FindObjectOfType<CindralManager>())
      if (auto texture = driver->GetCurrentTexture()) {
        m_Image->SetTexture(texture);
        // The frame buffer holds its bottom row first, so without this the picture would stand on
        // its head.
        m_Image->SetBottomUp(true);
      }
  bool pixelPerfect = GraphicFilterS::isUsePixelPerfect();
  engine::TextureFilter filtering = engine::TextureFilter::Nearest;
  size_t shader = pixelPerfect ? 1 : 0;
  if (filterMode == GRAPHIC_FILTER_MODE::_SETTINGS_FILTER_SCANLINES) {
    // Scanlines change the material and keep nearest filtering; smooth does the reverse, keeping
    // the classic material with bilinear filtering.
    shader = pixelPerfect ? 3 : 2;
  } else if (filterMode == GRAPHIC_FILTER_MODE::_SETTINGS_FILTER_SMOOTH) {
    filtering = engine::TextureFilter::Bilinear;
  }
  if (m_Image->texture()) m_Image->texture()->SetFilter(filtering);
  m_Image->SetMaterial(m_ListShader[shader]);
}

// Applies the flag as it stands and does not flip it, so the flag must be set before the event is
// raised. FitWidth stores false, so a picture in that layout changes to Noob here.
void GraphicFilter::TogglePixelPerfect() {
  if (GraphicFilterS::isUsePixelPerfect())
    PixelPerfect();
  else
    Noob();
}

}  // namespace tw
