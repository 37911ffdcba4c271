// DefaultControls: builds plain, ready-to-use widget trees (a panel, a label, a button with its
// label, a toggle, a slider, a dropdown, a scroll view, an input field) in a neutral look. The
// theme builds its own helpers on top; tests and the widget gallery use these as they are.
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace tw::engine {

class Object;
class Image;
class Text;
class Button;
class Toggle;
class Slider;
class Dropdown;
class ScrollRect;
class InputField;
class Canvas;

namespace controls {

// Neutral default colours.
inline constexpr Color kPanel{36, 41, 51, 255};
inline constexpr Color kButton{62, 116, 214, 255};
inline constexpr Color kText{240, 242, 245, 255};
inline constexpr Color kField{22, 25, 31, 255};
inline constexpr Color kAccent{96, 196, 140, 255};

// A root object with a Canvas and a CanvasScaler (1136 x 640).
Canvas& MakeCanvas(Object& object, int sortingOrder = 0);
// An object with a rounded nine-slice image of `color`.
Image& Panel(Object& parent, std::string name, Color color = kPanel, float radius = 12);
Text& Label(Object& parent, std::string name, std::string_view text, float size = 24,
            Color color = kText);
// A button with a centred label in its child "Text".
Button& MakeButton(Object& parent, std::string name, std::string_view label, Color color = kButton);
// A box with a check mark (child "Checkmark") and a label to its right.
Toggle& MakeToggle(Object& parent, std::string name, std::string_view label, bool on = false);
Slider& MakeSlider(Object& parent, std::string name, float value = 0.5f);
Dropdown& MakeDropdown(Object& parent, std::string name, std::vector<std::string> options);
// A vertical scroll view whose content (a VerticalLayout that fits its children) is returned by
// `content`; add rows there.
ScrollRect& MakeScrollView(Object& parent, std::string name, Object** content = nullptr);
InputField& MakeInputField(Object& parent, std::string name, std::string_view placeholder);

}  // namespace controls
}  // namespace tw::engine
