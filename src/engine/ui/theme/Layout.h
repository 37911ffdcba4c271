// Layout helpers: the small builders that dialog templates are made of, so that a template reads
// like the screen and the compiler checks its wiring.
//
//   Object& BuildPauseMenu(Object& root) {
//     auto& menu = root.Add<DialogPause>();
//     return Panel(root, Title("_PAUSE_TITLE"),
//                  Grid("Buttons",
//                       IconButton("Resume", "_AP_RESUME", menu, &DialogPause::OnResumeClicked),
//                       IconButton("Save", "_SAVE", "save", menu, &DialogPause::OnSaveClicked)),
//                  CloseButton(menu, &DialogPause::OnCloseClicked));
//   }
//
// A helper returns a Node: a description that the enclosing helper sizes and builds under the
// object it chooses. Every object gets the name given (or the helper's own, such as "Title"), so
// the app and the tests find controls by path: panel.Find("Buttons/Resume"). Labels are
// localisation keys, read through Theme::Localize and read again when the language changes.
// Sizes come from the theme, in reference units; panels sit in the middle of the canvas and shrink
// to fit when the screen is too small, so a layout holds from 4:3 to 21:9.
//
// The helpers live in their own namespace because two share their names with widget classes
// (Button, Image): a template says `using namespace tw::engine::layout;` and names the widgets
// engine::Button, engine::Image; code inside tw::engine writes layout::Button, layout::Image.
// Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Bind.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/theme/Theme.h"

namespace tw::engine::layout {

// How a node takes its place in its parent.
enum class Placement {
  Flow,      // one after another, by the parent's row, column or grid
  TopRight,  // pinned over the parent's top-right corner (close buttons, badges)
  Fill,      // stretched over the whole parent, behind the flow
};

class Node {
 public:
  // Builds the node's object under `parent`, at `size` (reference units) for flow nodes.
  using BuildFn = std::function<Object&(Object& parent, Vec2 size)>;

  Node(BuildFn build, Vec2 preferred, Placement placement = Placement::Flow);

  // Builds under `parent` and runs the modifiers in the order they were added.
  Object& Build(Object& parent, Vec2 size) const;
  Object& Build(Object& parent) const { return Build(parent, preferred_); }

  [[nodiscard]] Vec2 preferred() const { return preferred_; }
  [[nodiscard]] Placement placement() const { return placement_; }
  // A flow node that takes the whole width its column offers.
  [[nodiscard]] bool stretchesWidth() const { return stretchWidth_; }
  // The height it needs at `width` (wrapping text grows as it narrows).
  [[nodiscard]] float HeightFor(float width) const;
  [[nodiscard]] bool isTitle() const { return title_; }

  // --- modifiers
  Node& Size(Vec2 size);
  Node& Width(float width);
  Node& Height(float height);
  // Takes the whole width of the column it sits in.
  Node& Stretch();
  // Runs after the object is built, e.g. to keep a reference or hide it.
  Node& Then(std::function<void(Object&)> fn);
  // Adds a child placed over this one, e.g. a Badge on a button.
  Node& With(Node child);
  // Builds the object inactive, for parts the dialog shows later.
  Node& Hidden();

  // --- for the helpers
  Node& HeightFromWidth(std::function<float(float width)> heightFor);
  Node& MarkTitle();

 private:
  BuildFn build_;
  Vec2 preferred_;
  Placement placement_;
  bool stretchWidth_ = false;
  bool title_ = false;
  std::function<float(float)> heightFor_;
  std::vector<std::function<void(Object&)>> then_;
};

// The look of a button; buttons are primary unless told otherwise.
struct ButtonLook {
  ButtonKind kind = ButtonKind::Primary;
  // Shows one state for good (the showcase, the tutorial's pointer); otherwise the widget's.
  std::optional<WidgetState> pinnedState;
  bool interactable = true;
};

struct PanelOptions {
  float width = 0;        // reference units; 0 fits the content within the theme's bounds
  bool dimBehind = true;  // the dim overlay over the whole screen
  bool ribbon = true;     // Title draws on the ribbon that overhangs the panel's top
};

namespace detail {
Node MakeButton(const std::string& name, const std::string& labelKey, const std::string& icon,
                ButtonLook look, const std::function<void()>& onClick);
Node MakeIconButton(const std::string& name, const std::string& labelKey, const std::string& icon,
                    ButtonLook look, const std::function<void()>& onClick);
Node MakeRoundButton(const std::string& name, const std::string& icon, ButtonLook look,
                     const std::function<void()>& onClick);
Node MakeCloseButton(const std::function<void()>& onClick);
Node MakeToggleRow(const std::string& name, const std::string& labelKey, bool on,
                   const std::function<void(bool)>& onChanged);
Node MakeSliderRow(const std::string& name, const std::string& labelKey, float value, float min,
                   float max, const std::function<void(float)>& onChanged);
Node MakeDropdownRow(const std::string& name, const std::string& labelKey,
                     const std::vector<std::string>& optionKeys, int selected,
                     const std::function<void(int)>& onChanged);
Node MakeCheckRow(const std::string& name, const std::string& labelKey, bool on,
                  const std::function<void(bool)>& onChanged);
Node MakeTabs(const std::string& name, const std::vector<std::string>& labelKeys, int selected,
              const std::function<void(int)>& onSelected);
Node MakeInputBox(const std::string& name, const std::string& placeholderKey,
                  const std::function<void(const std::string&)>& onChanged);
Node MakeSlotCard(const std::string& name, const std::string& titleKey, const std::string& detail,
                  bool empty, const std::function<void()>& onClick);
Node MakeContainer(const std::string& name, int kind, int columns,
                   const std::vector<Node>& children);
Object& BuildPanel(Object& root, PanelOptions options, std::vector<Node> children);

// Owner-bound callbacks whatever the member's exact argument type.
template <class Arg, class Owner, class R, class P>
std::function<void(Arg)> BindArg(Owner& owner, R (Owner::*method)(P)) {
  Ref<Owner> ref(&owner);
  return [ref, method](Arg value) {
    if (Owner* o = ref.get()) (o->*method)(value);
  };
}
// A member that takes one argument, called with `arg` while the owner lives: a number pad's
// digit, a slot's index, a key code.
template <class Owner, class P, class A>
std::function<void()> BindWith(Owner& owner, void (Owner::*method)(P), A&& arg) {
  Ref<Owner> ref(&owner);
  return [ref, method, value = std::decay_t<P>(std::forward<A>(arg))] {
    if (Owner* o = ref.get()) (o->*method)(value);
  };
}
template <class... Nodes>
std::vector<Node> List(Nodes&&... nodes) {
  std::vector<Node> out;
  out.reserve(sizeof...(nodes));
  (out.push_back(std::forward<Nodes>(nodes)), ...);
  return out;
}
}  // namespace detail

// --- structure

// The dialog's panel, centred over the dim overlay: root gets "Dim" and "Panel"; the panel holds
// the children in a column (a Title first goes on the ribbon) and returns the panel object.
template <class... Nodes>
Object& Panel(Object& root, Nodes&&... children) {
  return detail::BuildPanel(root, {}, detail::List(std::forward<Nodes>(children)...));
}
template <class... Nodes>
Object& Panel(Object& root, PanelOptions options, Nodes&&... children) {
  return detail::BuildPanel(root, options, detail::List(std::forward<Nodes>(children)...));
}

// Children side by side, centred.
template <class... Nodes>
Node Row(const std::string& name, Nodes&&... children) {
  return detail::MakeContainer(name, 0, 0, detail::List(std::forward<Nodes>(children)...));
}
// Children one under the other, centred.
template <class... Nodes>
Node Column(const std::string& name, Nodes&&... children) {
  return detail::MakeContainer(name, 1, 0, detail::List(std::forward<Nodes>(children)...));
}
// Equal cells, as many columns as make the grid closest to square (at most four), or `columns`.
template <class... Nodes>
Node Grid(const std::string& name, Nodes&&... children) {
  return detail::MakeContainer(name, 2, 0, detail::List(std::forward<Nodes>(children)...));
}
template <class... Nodes>
Node GridColumns(const std::string& name, int columns, Nodes&&... children) {
  return detail::MakeContainer(name, 2, columns, detail::List(std::forward<Nodes>(children)...));
}
// A vertical list that scrolls when its rows outgrow `height`. The rows go under
// "<name>/Viewport/Content"; ScrollContent finds that object for rows added at run time.
Node ScrollList(const std::string& name, float height, const std::vector<Node>& rows = {});
[[nodiscard]] Object* ScrollContent(Object& list);
// Empty room in the flow; zero width stretches.
Node Spacer(float height, float width = 0);

// --- text

// The dialog's title; on the panel's ribbon when it comes first.
Node Title(const std::string& key);
// A paragraph that wraps to the column's width.
Node Body(const std::string& key, const std::string& name = "Body");
// One line in the given role's style, shrunk to fit its width.
Node Label(const std::string& name, const std::string& key, TextRole role = TextRole::Label);

// --- pictures

// A sprite at its own size (or `size`), e.g. the logo.
Node Image(const std::string& name, const std::string& path, Vec2 size = {});
// The news dot, pinned over its parent's top-right corner.
Node Badge(const std::string& name = "Badge");
// Three pulsing blocks that say "working on it", for loading and waiting dialogs.
Node Spinner(const std::string& name = "Spinner");

// --- controls

template <class Owner>
Node Button(const std::string& name, const std::string& labelKey, Owner& owner,
            void (Owner::*method)(), ButtonLook look = {}) {
  return detail::MakeButton(name, labelKey, {}, look, Bind(&owner, method));
}
// A button whose member takes one argument: Button("Key7", "_KEY_7", gate,
// &DialogAgeGate::AddDigit, 7).
template <class Owner, class P, class A>
Node Button(const std::string& name, const std::string& labelKey, Owner& owner,
            void (Owner::*method)(P), A&& arg, ButtonLook look = {}) {
  return detail::MakeButton(name, labelKey, {}, look,
                            detail::BindWith(owner, method, std::forward<A>(arg)));
}
// A text button with a small icon before its label.
template <class Owner>
Node Button(const std::string& name, const std::string& labelKey, const std::string& icon,
            Owner& owner, void (Owner::*method)(), ButtonLook look = {}) {
  return detail::MakeButton(name, labelKey, icon, look, Bind(&owner, method));
}
// A tile with a large icon over its label; `icon` is one of kIconNames.
template <class Owner>
Node IconButton(const std::string& name, const std::string& labelKey, const std::string& icon,
                Owner& owner, void (Owner::*method)(), ButtonLook look = {ButtonKind::Secondary}) {
  return detail::MakeIconButton(name, labelKey, icon, look, Bind(&owner, method));
}
// A tile whose icon comes from its name (Theme::IconForControl): "Resume" shows "play".
template <class Owner>
Node IconButton(const std::string& name, const std::string& labelKey, Owner& owner,
                void (Owner::*method)(), ButtonLook look = {ButtonKind::Secondary}) {
  std::string icon(Theme::IconForControl(name));
  return detail::MakeIconButton(name, labelKey, icon, look, Bind(&owner, method));
}
// A round button with an icon and no label.
template <class Owner>
Node RoundButton(const std::string& name, const std::string& icon, Owner& owner,
                 void (Owner::*method)(), ButtonLook look = {ButtonKind::Round}) {
  return detail::MakeRoundButton(name, icon, look, Bind(&owner, method));
}
// The panel's close button, "Close", over its top-right corner.
template <class Owner>
Node CloseButton(Owner& owner, void (Owner::*method)()) {
  return detail::MakeCloseButton(Bind(&owner, method));
}
// Label left, switch right; the member receives the new state.
template <class Owner, class P>
Node ToggleRow(const std::string& name, const std::string& labelKey, Owner& owner,
               void (Owner::*method)(P), bool on = false) {
  return detail::MakeToggleRow(name, labelKey, on, detail::BindArg<bool>(owner, method));
}
// A check box with its label beside it, for choices inside a message (consent, "don't ask
// again"); the member receives the new state.
template <class Owner, class P>
Node CheckRow(const std::string& name, const std::string& labelKey, Owner& owner,
              void (Owner::*method)(P), bool on = false) {
  return detail::MakeCheckRow(name, labelKey, on, detail::BindArg<bool>(owner, method));
}
// A strip of tabs, one on at a time ("<name>/Tab0", "Tab1"...); the member receives the index of
// the tab that comes on.
template <class Owner, class P>
Node Tabs(const std::string& name, const std::vector<std::string>& labelKeys, Owner& owner,
          void (Owner::*method)(P), int selected = 0) {
  return detail::MakeTabs(name, labelKeys, selected, detail::BindArg<int>(owner, method));
}
// Label left, slider right; the member receives the new value.
template <class Owner, class P>
Node SliderRow(const std::string& name, const std::string& labelKey, Owner& owner,
               void (Owner::*method)(P), float value = 0, float min = 0, float max = 1) {
  return detail::MakeSliderRow(name, labelKey, value, min, max,
                               detail::BindArg<float>(owner, method));
}
// Label left, drop-down right; options are localisation keys, the member receives the index.
template <class Owner, class P>
Node DropdownRow(const std::string& name, const std::string& labelKey,
                 const std::vector<std::string>& optionKeys, Owner& owner, void (Owner::*method)(P),
                 int selected = 0) {
  return detail::MakeDropdownRow(name, labelKey, optionKeys, selected,
                                 detail::BindArg<int>(owner, method));
}
// A one-line text field with a placeholder.
Node InputBox(const std::string& name, const std::string& placeholderKey);
template <class Owner, class P>
Node InputBox(const std::string& name, const std::string& placeholderKey, Owner& owner,
              void (Owner::*method)(P)) {
  return detail::MakeInputBox(name, placeholderKey,
                              detail::BindArg<const std::string&>(owner, method));
}
// A save slot whose member takes the slot's index.
template <class Owner, class P>
Node SlotCard(const std::string& name, const std::string& titleKey, const std::string& detail,
              Owner& owner, void (Owner::*method)(P), int index, bool empty = false) {
  return detail::MakeSlotCard(name, titleKey, detail, empty,
                              detail::BindWith(owner, method, index));
}
// A save slot: its title and a detail line (date), or the empty face.
template <class Owner>
Node SlotCard(const std::string& name, const std::string& titleKey, const std::string& detail,
              Owner& owner, void (Owner::*method)(), bool empty = false) {
  return detail::MakeSlotCard(name, titleKey, detail, empty, Bind(&owner, method));
}

}  // namespace tw::engine::layout
