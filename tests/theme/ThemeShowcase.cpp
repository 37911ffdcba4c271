/*
 * Builds the showcase scene: a canvas with a full-screen backdrop, one dialog put together from
 * nested layout helpers, and an event system beside the canvas. Building also installs a lookup in
 * a fixed English table as the localizer shared through Theme, and it stays in place after the
 * function returns. The ThemeShowcase component is added before the dialog because the controls
 * are bound to it and to its handlers as they are described; a control that is used then leaves
 * its trace in lastAction.
 */
#include "theme/ThemeShowcase.h"

#include <map>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/theme/Layout.h"
#include "engine/ui/theme/Theme.h"

namespace tw::engine {

namespace {

// Built on first use and kept for the life of the program. std::less<> lets find take a
// string_view without making a std::string for each lookup.
const std::map<std::string, std::string, std::less<>>& Strings() {
  static const std::map<std::string, std::string, std::less<>> table = {
      {"_SHOWCASE_TITLE", "Warden's Options"},
      {"_SHOWCASE_BODY",
       "Guard the keep your way. Every colour, size and sprite here comes from "
       "one theme."},
      {"_AP_RESUME", "Resume"},
      {"_SAVE", "Save"},
      {"_LOAD", "Load"},
      {"_OPTIONS_TITLE", "Options"},
      {"_SETTINGS_SOUND", "Sound effects"},
      {"_SETTINGS_MUSIC", "Music volume"},
      {"_SETTINGS_FILTER", "Picture"},
      {"_SETTINGS_FILTER_CLASSIC", "Classic"},
      {"_SETTINGS_FILTER_SMOOTH", "Smooth"},
      {"_SETTINGS_FILTER_SCANLINES", "Scanlines"},
      {"_ROOM_CODE_HINT", "Room code"},
      {"_SLOT_1", "Slot 1 - The North Gate"},
      {"_SLOT_2", "Slot 2 - Ember Hall"},
      {"_SLOT_EMPTY", "Empty slot"},
      {"_PLAY", "Play"},
      {"_BACK", "Back"},
      {"_DELETE", "Delete"},
  };
  return table;
}

std::string LocalizeFromTable(std::string_view key) {
  const auto& t = Strings();
  auto it = t.find(key);
  // An unknown key comes back unchanged, so a missing entry shows on screen as something like
  // _PLAY, and the leading underscore is what the layout tests look for.
  return it != t.end() ? it->second : std::string(key);
}

}  // namespace

void BuildThemeShowcase(Scene& scene) {
  using namespace layout;
  const Theme& theme = Theme::Get();
  Theme::SetLocalizer(LocalizeFromTable);

  Object& canvasObject = scene.CreateRoot("Canvas");
  canvasObject.Add<Canvas>();
  canvasObject.Add<CanvasScaler>().matchWidthOrHeight = theme.canvasMatchWidthOrHeight;
  Object& backdrop = canvasObject.AddChild("Backdrop");
  backdrop.rect().Fill();
  auto& backdropImage = backdrop.Add<engine::Image>();
  backdropImage.SetSprite(theme.sprites.backdrop.path);
  // The backdrop fills the screen but is only looked at, so it takes no pointer hits.
  backdropImage.raycastTarget = false;

  Object& root = canvasObject.AddChild("Showcase");
  root.rect().Fill();
  auto& show = root.Add<ThemeShowcase>();
  using S = ThemeShowcase;

  // Names nest into the paths used for lookup: Resume inside Buttons inside Top is
  // Panel/Top/Buttons/Resume. Save and Options are given a fixed state, Pressed and Selected, so
  // those looks appear without input. The starting values matter to the tests, which set different
  // ones to see a change: sound on, volume 0.7 and filter 2, counted from zero and so Scanlines.
  Panel(
      root, PanelOptions{.width = 1040, .dimBehind = false}, Title("_SHOWCASE_TITLE"),
      Body("_SHOWCASE_BODY"),
      Row("Top", layout::Image("Logo", theme.sprites.logo.path, {250, 150}),
          Grid("Buttons",
               IconButton("Resume", "_AP_RESUME", "play", show, &S::OnResumeClicked)
                   .Size({140, 128})
                   .With(Badge()),
               IconButton("Save", "_SAVE", "save", show, &S::OnSaveClicked,
                          {ButtonKind::Secondary, WidgetState::Pressed})
                   .Size({140, 128}),
               IconButton("Load", "_LOAD", "load", show, &S::OnLoadClicked,
                          {ButtonKind::Secondary, std::nullopt, false})
                   .Size({140, 128}),
               IconButton("Options", "_OPTIONS_TITLE", "settings", show, &S::OnOptionsClicked,
                          {ButtonKind::Secondary, WidgetState::Selected})
                   .Size({140, 128}))),
      Row("Bottom",
          Column("Settings", ToggleRow("Sound", "_SETTINGS_SOUND", show, &S::OnSoundChanged, true),
                 SliderRow("Music", "_SETTINGS_MUSIC", show, &S::OnVolumeChanged, 0.7f),
                 DropdownRow("Filter", "_SETTINGS_FILTER",
                             {"_SETTINGS_FILTER_CLASSIC", "_SETTINGS_FILTER_SMOOTH",
                              "_SETTINGS_FILTER_SCANLINES"},
                             show, &S::OnFilterChanged, 2)),
          Column("Saves", InputBox("RoomCode", "_ROOM_CODE_HINT", show, &S::OnNameChanged),
                 ScrollList(
                     "Slots", 172,
                     {SlotCard("Slot1", "_SLOT_1", "12 Mar 2026  21:40", show, &S::OnSlotClicked),
                      SlotCard("Slot2", "_SLOT_2", "09 Mar 2026  18:05", show, &S::OnSlotClicked),
                      SlotCard("Slot3", "_SLOT_EMPTY", "Tap to save here", show, &S::OnSlotClicked,
                               true)}))),
      Row("Footer", layout::Button("Play", "_PLAY", show, &S::OnPlayClicked, {ButtonKind::Primary}),
          layout::Button("Back", "_BACK", show, &S::OnBackClicked, {ButtonKind::Secondary}),
          layout::Button("Delete", "_DELETE", show, &S::OnDeleteClicked, {ButtonKind::Danger})),
      CloseButton(show, &S::OnCloseClicked));

  scene.CreateRoot("EventSystem").Add<EventSystem>();
}

}  // namespace tw::engine
