// ScreenButton: like the layout's Button, but of the given button class and with no click bound.
#pragma once

#include <algorithm>

#include "engine/ui/theme/ControlFace.h"
#include "engine/ui/theme/LayoutParts.h"

namespace Utility {

template <class ButtonType>
tw::engine::layout::Node ScreenButton(std::string name, const std::string& labelKey,
                                      tw::engine::ButtonKind kind) {
  using namespace tw::engine;
  using namespace tw::engine::layout::parts;
  const Theme& t = Theme::Get();
  const TextStyle style =
      t.Style(kind == ButtonKind::Primary ? TextRole::ButtonOnAccent : TextRole::Button);
  const float w = std::max(t.space.buttonMinWidth, KeyWidth(labelKey, style) + 2 * 40);
  return layout::Node(
      [=, name = std::move(name)](Object& parent, Vec2 size) -> Object& {
        Object& o = AddChild(parent, name, size);
        o.Add<ButtonType>();
        UseStateSprites(o, Theme::Get().Button(kind));
        auto& face = o.Add<ControlFace>();
        face.restOffset = 4;
        face.pressedOffset = -1;
        Object& label = o.AddChild("Text");
        PinAt(label, {0.5f, 0.5f}, {size.x - 2 * 24, size.y - 34}, {0, face.restOffset});
        Text& text = AddText(label, labelKey, style, TextAnchor::MiddleCenter);
        text.SetBestFit(true, 12, style.size);
        face.AddContent(label, &text);
        return o;
      },
      {w, t.space.buttonHeight});
}

}  // namespace Utility
