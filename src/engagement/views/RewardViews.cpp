// The reward list: a row of reward tiles filled from the title's configuration, a button that
// explains the rewards, and the close button. The character chooser: the title's four heroes
// side by side, each a tile with a portrait and a name; the current one stays hidden.
#include "engagement/views/RewardViews.h"

#include <string>

#include "engagement/DialogChooseCharacter.h"
#include "engagement/DialogRewards.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/theme/Layout.h"
#include "frame/DialogAnimation.h"
#include "frame/TemplateRegistry.h"

namespace tw {

using namespace engine::layout;
using engine::Object;
using engine::Vec2;

namespace {

// The list row is sized from this: 2 * 230 + 20 = 480, room for two tiles and a gap of 20.
constexpr Vec2 kRewardTile{230, 170};
constexpr Vec2 kCharacterTile{150, 200};
constexpr float kPortrait = 104;

// One hero of the chooser. `name` is also the name of the tile's object, by which the tile is
// found again after building, so it must be unique within the panel.
struct Character {
  const char* name;
  const char* nameKey;
  const char* portrait;
};
// In the order of the title's character values 0, 2, 4 and 6.
constexpr Character kCharacters[] = {
    {"Brisk", "_CHARACTER_BRISK", "Textures/Characters/Brisk.svg"},
    {"Mossback", "_CHARACTER_MOSSBACK", "Textures/Characters/Mossback.svg"},
    {"Sparktail", "_CHARACTER_SPARKTAIL", "Textures/Characters/Sparktail.svg"},
    {"Granite", "_CHARACTER_GRANITE", "Textures/Characters/Granite.svg"}};

}  // namespace

// Makes one tile with no click handler of its own; whoever calls it has to attach one. The icon is
// renamed to "Image", so later lookups must use that name.
Object& BuildRewardButton(Object& list) {
  Object& tile = detail::MakeIconButton("Reward", "", "star", {engine::ButtonKind::Secondary}, {})
                     .Build(list, kRewardTile);
  if (Object* icon = tile.Find("Icon")) {
    icon->SetName("Image");
    icon->rect().sizeDelta = {64, 64};
  }
  return tile;
}

Object& BuildDialogRewards(Object& root) {
  auto& d = root.Add<DialogRewards>();
  AddDialogAnimator(root);
  Object& panel = Panel(root, PanelOptions{.dimBehind = false}, Title("_REWARDS"),
                        Row("List").Size({2 * kRewardTile.x + 20, kRewardTile.y}),
                        Button("Info", "_DIALOG_REWARDS_INFO", "info", d,
                               &DialogRewards::OnGetInfoClick, {engine::ButtonKind::Secondary}),
                        CloseButton(d, &DialogRewards::OnCloseButtonClicked));
  // The row is built empty. The dialog gets the row and a function that makes a tile in it, so the
  // number of tiles is open until the rewards are known.
  d.buttonList = panel.FindDeep("List");
  d.buttonTemplate = [](Object& list) -> Object& { return BuildRewardButton(list); };
  return panel;
}

Object& BuildDialogChooseCharacter(Object& root) {
  auto& d = root.Add<DialogChooseCharacter>();
  AddDialogAnimator(root);
  // Describes the tile for table position 0 to 3, unchecked. The click passes 2 * position, so
  // position 3, Granite, sends 6. The table's order therefore fixes which character a tap selects.
  auto tile = [&d](int position) {
    const Character& c = kCharacters[position];
    return detail::MakeIconButton(
               c.name, c.nameKey, "user", {engine::ButtonKind::Secondary},
               detail::BindWith(d, &DialogChooseCharacter::OnCharClick, 2 * position))
        .Size(kCharacterTile)
        .Then([portrait = c.portrait](Object& o) {
          if (Object* icon = o.Find("Icon")) {
            icon->SetName("Portrait");
            icon->rect().sizeDelta = {kPortrait, kPortrait};
            if (auto* image = icon->Get<engine::Image>()) {
              image->SetSprite(portrait);
              image->preserveAspect = true;
            }
          }
        })
        .Hidden();
  };
  Object& panel = Panel(root, PanelOptions{.dimBehind = false}, Title("_CHOOSE_CHARACTER_TITLE"),
                        Body("_CHOOSE_CHARACTER_CONTENT"),
                        Row("Characters", tile(0), tile(1), tile(2), tile(3)),
                        CloseButton(d, &DialogChooseCharacter::OnCloseButtonClicked));
  // Filled in table order, so Chars[i] is the tile for character value 2 * i. An entry is added
  // even if a tile is not found, which keeps the later indices in step.
  for (const Character& c : kCharacters) d.Chars.emplace_back(panel.FindDeep(c.name));
  return panel;
}

// The builders already have the signature a template needs, so they are registered directly; both
// return the panel, not `root`.
void RegisterRewardTemplates() {
  TemplateRegistry::Register("DialogRewards", BuildDialogRewards);
  TemplateRegistry::Register("DialogChooseCharacter", BuildDialogChooseCharacter);
}

}  // namespace tw
