/*
 * Watches the sibling Dropdown and, when it has an open list not yet dressed, swaps the theme's
 * sprites and text colours into that list's panel and rows. Each list object is handled once, and
 * a newly opened one is picked up in the same late update that first sees it.
 */
#include "engine/ui/theme/DropdownSkin.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/draw/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/theme/Theme.h"

namespace tw::engine {

namespace {

void Dress(Image& image, const Sprite& sprite) {
  image.SetSprite(sprite.path);
  image.border = {sprite.border.left, sprite.border.top, sprite.border.right, sprite.border.bottom};
  image.SetType(Image::Type::Sliced);
  image.SetColor(Color::White());
  image.SetStateTint(Color::White());
}

}  // namespace

void DropdownSkin::LateUpdate() {
  auto* dropdown = object().Get<Dropdown>();
  Object* list = dropdown ? dropdown->list() : nullptr;
  if (!list || dressed_ == list) return;
  // Noted before the panel is looked up, so a list without a "Panel" is not searched again each
  // frame.
  dressed_ = list;
  const Theme& t = Theme::Get();
  Object* panel = list->Find("Panel");
  if (!panel) return;
  if (auto* image = panel->Get<Image>()) Dress(*image, t.sprites.panel);
  std::vector<Button*> items;
  panel->GetAllInChildren(items);
  for (Button* item : items) {
    const std::string& name = item->object().name();
    // Tests the prefix at position 0: other buttons inside the panel keep their look.
    if (name.rfind("Item ", 0) != 0) continue;
    // Compares the whole name, so value 1 matches "Item 1" but not "Item 10".
    const bool chosen = name == "Item " + std::to_string(dropdown->value());
    if (auto* image = item->object().Get<Image>()) Dress(*image, t.sprites.row);
    item->transition = Selectable::Transition::SpriteSwap;
    item->sprites.highlighted = Texture::Load(t.sprites.row.path);
    item->sprites.pressed = Texture::Load(t.sprites.rowSelected.path);
    item->sprites.selected = Texture::Load(t.sprites.rowSelected.path);
    if (Object* label = item->object().Find("Text"))
      if (auto* text = label->Get<Text>()) {
        text->SetColor(chosen ? t.colors.accent : t.colors.text);
        text->SetBestFit(true, t.type.caption, t.type.body);
      }
  }
  if (Runtime::Exists()) Runtime::Get().MarkDirty();
}

}  // namespace tw::engine
