// How the game picture sits on the screen and how it is drawn. A component on the play scene's
// picture (a RawImage whose parent is the picture's own canvas): three layouts (pixel-perfect,
// default, fit-width) set the canvas's reference resolution, the picture's size and place and the
// part of the texture shown; the filter mode picks one of four materials and the texture's
// filtering. It follows the settings "key_classic_filter" and "KEY_PIXEL_PERFECT" at wake and on
// the events "ChangeFilter" and "TogglePixelPerfect". Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "frame/EventManager.h"

namespace tw {

namespace engine {
class Material;
class RawImage;
}  // namespace engine

enum class GRAPHIC_FILTER_MODE : int32_t {
  _SETTINGS_FILTER_CLASSIC = 0,
  _SETTINGS_FILTER_SMOOTH = 1,
  _SETTINGS_FILTER_SCANLINES = 2,
};

class GraphicFilter : public engine::Component {
 public:
  // The picture's size in the default and fit-width layouts, reference units.
  static constexpr engine::Vec2 kPictureSize{856, 642};
  static constexpr engine::Vec2 kReference{1136, 640};

  engine::Ref<engine::RawImage> m_Image;
  GRAPHIC_FILTER_MODE filterMode = GRAPHIC_FILTER_MODE::_SETTINGS_FILTER_CLASSIC;
  // Classic and smooth, their pixel-perfect form, scanlines, and its pixel-perfect form.
  std::array<std::shared_ptr<engine::Material>, 4> m_ListShader;
  // 0 pixel-perfect, 1 default, 2 fit-width.
  int32_t PixelType = 1;

  // The next layout: default, fit-width, pixel-perfect, default...
  void Change();
  void PixelPerfect();
  void Noob();
  void FitWidth();
  void UpdateGraphicFilter();
  void TogglePixelPerfect();

  // The four materials the play scene gives its picture.
  [[nodiscard]] static std::array<std::shared_ptr<engine::Material>, 4> DefaultShaders();

 protected:
  void Awake() override;
  void OnDestroy() override;
  // Binds the session's texture once it exists, should the start's event have come first, and
  // lays the picture out again when the window's size has changed (pixel-perfect stays whole).
  void Update() override;

 private:
  // The layout of this `PixelType`.
  void ApplyLayout(int32_t type);
  void Apply(engine::Vec2 reference, engine::Vec2 size, engine::Vec2 position, engine::Rect uv,
             bool pixelPerfect, int32_t type);

  EventManager::ListenerId m_OnChangeFilter = 0;
  EventManager::ListenerId m_OnTogglePixelPerfect = 0;
  bool listening_ = false;
  // The window size the layout was last applied for.
  engine::Vec2 laidOutFor_{};
};

}  // namespace tw
