/*
 * Keeps a chosen index into a list of strings and builds a temporary widget tree for picking
 * another one. Show puts that tree under the outermost canvas and remembers it in list_, which
 * doubles as the open flag; Hide clears list_ and destroys the tree. Clicking an option runs
 * OnItemClicked, which closes the list and then goes through SetValue, so listeners run with the
 * list already gone from list_.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace tw::engine {
namespace {

// Lets the back key close an open list while one of its options is selected.
class DropdownListCloser : public Component, public ICancelHandler {
 public:
  Ref<Dropdown> owner;
  // The list hangs under the root canvas, not under the dropdown, so a cancel climbing from an
  // option meets this component on the list's own root. Select then moves the selection off the
  // option that is about to be destroyed.
  void OnCancel() override {
    if (Dropdown* d = owner.get()) {
      d->Hide();
      d->Select();
    }
  }
};

constexpr int kVisibleRows = 6;
constexpr int kListSortingOrder = 30000;

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  // A shorter list pulls the index back without raising onValueChanged: index 4 with three options
  // becomes 2. With no options the upper bound is held at 0, so the clamp range stays valid.
  value_ = std::clamp(value_, 0, std::max(0, static_cast<int>(options_.size()) - 1));
  RefreshCaption();
}

void Dropdown::SetValueWithoutNotify(int index) {
  index = std::clamp(index, 0, std::max(0, static_cast<int>(options_.size()) - 1));
  value_ = index;
  RefreshCaption();
}

void Dropdown::SetValue(int index) {
  int before = value_;
  SetValueWithoutNotify(index);
  // Compared after clamping, so SetValue(9) on three options raises nothing when the value was
  // already 2.
  if (value_ != before) onValueChanged.Raise(value_);
}

void Dropdown::RefreshCaption() {
  if (Text* t = captionText.get())
    t->SetPlainText(value_ < static_cast<int>(options_.size()) ? options_[value_] : "");
}

void Dropdown::Show() {
  if (list_ || !IsInteractable() || options_.empty()) return;
  // The list goes on the outermost canvas, in a canvas of its own above everything.
  Object* rootCanvas = nullptr;
  // No break at the first hit: the last canvas found on the way up is the outermost one.
  for (Object* o = &object(); o; o = o->parent())
    if (o->Get<Canvas>()) rootCanvas = o;
  if (!rootCanvas) return;
  Object& list = rootCanvas->AddChild("Dropdown List");
  list.rect().Fill();
  auto& canvas = list.Add<Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kListSortingOrder;
  list.Add<DropdownListCloser>().owner = this;

  // A tap anywhere outside the list closes it.
  Object& blocker = list.AddChild("Blocker");
  blocker.rect().Fill();
  blocker.Add<Image>().SetColor(Color::Clear());
  auto& blockerButton = blocker.Add<Button>();
  blockerButton.transition = Transition::None;
  blockerButton.navigation.mode = Navigation::Mode::None;
  blockerButton.onClick.Add(Bind(this, &Dropdown::Hide));

  const Rect& mine = object().rect().world;
  const Rect& screen = rootCanvas->rect().world;
  // World rectangles are scaled by unitScale, while anchoredPosition and sizeDelta take reference
  // units, hence the divisions by s.
  float s = rootCanvas->rect().unitScale > 0 ? rootCanvas->rect().unitScale : 1;
  int rows = std::min(static_cast<int>(options_.size()), kVisibleRows);
  float height = rows * itemHeight + 12;
  float left = (mine.x - screen.x) / s, width = mine.w / s;
  float top = (mine.y + mine.h - screen.y) / s + 4;
  // Flips above the control when the list would run off the bottom. At scale 1 on a 640 high
  // canvas, a control at y 560, 44 high, with six rows gives height 276 and top 608; 884 is past
  // 640, so top becomes 560 - 4 - 276 = 280.
  if (top + height > screen.h / s) top = std::max(0.f, (mine.y - screen.y) / s - 4 - height);

  Object* content = nullptr;
  ScrollRect& scroll = controls::MakeScrollView(list, "Panel", &content);
  Object& panel = scroll.object();
  panel.rect().anchorMin = panel.rect().anchorMax = panel.rect().pivot = {0, 1};
  panel.rect().anchoredPosition = {left, -top};
  panel.rect().sizeDelta = {width, height};
  if (auto* img = panel.Get<Image>()) img->SetColor({48, 54, 66, 255});
  Button* current = nullptr;
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
    Color c = i == value_ ? controls::kButton : Color{58, 65, 79, 255};
    Button& item = controls::MakeButton(*content, "Item " + std::to_string(i), options_[i], c);
    item.object().rect().sizeDelta = {0, itemHeight - 6};
    if (auto* label = item.object().Find("Text")) {
      label->rect().sizeDelta = {-24, 0};
      if (auto* t = label->Get<Text>()) t->SetAlignment(TextAnchor::MiddleLeft);
    }
    item.onClick.Add(BindFn<void()>(this, [this, i] { OnItemClicked(i); }));
    if (i == value_) current = &item;
  }
  list_ = &list;
  UiLayout::Invalidate();
  if (Runtime::Exists()) Runtime::Get().MarkDirty();
  // A pad user continues in the list, on the current option.
  if (auto* es = EventSystem::current(); es && current && es->selected() == &object())
    es->SetSelected(&current->object());
}

void Dropdown::Hide() {
  Object* list = list_.get();
  if (!list) return;
  // Cleared before the list is switched off, so a Hide called again from there returns early.
  list_.reset();
  // Off at once, so the same frame's pointers no longer hit it; destroyed at the end of it.
  list->SetActive(false);
  Object::Destroy(*list);
  UiLayout::Invalidate();
}

void Dropdown::OnItemClicked(int index) {
  bool padUser = false;
  // Must be asked before Hide, which clears the list_ this test relies on.
  if (auto* es = EventSystem::current();
      es && es->selected() && list_ && es->selected()->IsChildOf(*list_))
    padUser = true;
  Hide();
  SetValue(index);
  if (padUser) Select();
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (isOpen())
    Hide();
  else
    Show();
}

void Dropdown::OnSubmit() { Show(); }

void Dropdown::OnCancel() { Hide(); }

void Dropdown::OnDisable() {
  // Being outside the dropdown's own subtree, the list would stay on screen if it were not closed
  // here.
  Hide();
  Selectable::OnDisable();
}

}  // namespace tw::engine
