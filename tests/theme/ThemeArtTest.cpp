// The art the theme names is all there, decodes through the game's own SVG loader, and keeps to
// what that loader can draw.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/ui/theme/Theme.h"

namespace fs = std::filesystem;
using tw::engine::SliceBorder;
using tw::engine::Theme;

namespace {

// TW_ASSETS wins when it is set. Otherwise the path is relative, so the tests then depend on the
// directory they are started from.
fs::path Assets() {
  const char* dir = std::getenv("TW_ASSETS");
  return dir ? fs::path(dir) : fs::path("assets");
}

// Starts out as a failure with size 0 x 0, which is what Decode returns when the file cannot be
// opened or parsed.
struct Decoded {
  int w = 0, h = 0;
  bool ok = false;
};

Decoded Decode(const fs::path& file) {
  Decoded d;
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return d;
  // IMG_LoadSVG_RW leaves the stream open whether or not it succeeds, hence the SDL_RWclose that
  // both outcomes reach.
  if (SDL_Surface* s = IMG_LoadSVG_RW(rw)) {
    // The size is copied out before the surface is freed. A surface with a zero side counts as not
    // decoded.
    d = {s->w, s->h, s->w > 0 && s->h > 0};
    SDL_FreeSurface(s);
  }
  SDL_RWclose(rw);
  return d;
}

}  // namespace

TEST(ThemeArt, EverySpriteTheThemeNamesExistsAndDecodes) {
  const Theme& theme = Theme::Get();
  for (const std::string& path : theme.AllSpritePaths()) {
    SCOPED_TRACE(path);
    // Checked apart from decoding, so that a missing file and an unreadable one fail on different
    // lines.
    ASSERT_TRUE(fs::exists(Assets() / path));
    Decoded d = Decode(Assets() / path);
    ASSERT_TRUE(d.ok) << IMG_GetError();
    // rfind with position 0 matches only at the start, making this a prefix test: only sprites
    // under the icon folder must be 64 x 64.
    if (path.rfind(theme.sprites.iconFolder, 0) == 0) {
      EXPECT_EQ(d.w, 64);
      EXPECT_EQ(d.h, 64);
    }
  }
}

TEST(ThemeArt, SliceBordersLeaveAMiddleToStretch) {
  const auto& s = Theme::Get().sprites;
  struct Case {
    std::string path;
    SliceBorder border;
  };
  std::vector<Case> cases = {
      {s.panel.path, s.panel.border},
      {s.panelInset.path, s.panelInset.border},
      {s.row.path, s.row.border},
      {s.titleRibbon.path, s.titleRibbon.border},
      {s.sliderTrack.path, s.sliderTrack.border},
      {s.sliderFill.path, s.sliderFill.border},
      {s.scrollTrack.path, s.scrollTrack.border},
      {s.scrollHandle.path, s.scrollHandle.border},
      {s.inputField.path, s.inputField.border},
      {s.inputFieldFocused.path, s.inputFieldFocused.border},
      {s.slotCard.path, s.slotCard.border},
      {s.slotCardSelected.path, s.slotCardSelected.border},
      {s.slotCardEmpty.path, s.slotCardEmpty.border},
      {s.tab.path, s.tab.border},
      {s.highlightFrame.path, s.highlightFrame.border},
  };
  // One border serves all four states of a button set, so each state is checked against it: 3 sets
  // x 4 states add 12 cases to the 15 above. buttonRound is not among them and appears only in the
  // size comparison further down.
  for (const auto* set : {&s.buttonPrimary, &s.buttonSecondary, &s.buttonDanger})
    for (const auto* p : {&set->normal, &set->pressed, &set->disabled, &set->selected})
      cases.push_back({*p, set->border});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Decoded d = Decode(Assets() / c.path);
    ASSERT_TRUE(d.ok);
    // Strictly less, so at least one column of pixels remains between the two sides: borders of 20
    // and 20 pass at width 41 and fail at 40.
    EXPECT_LT(c.border.left + c.border.right, d.w);
    EXPECT_LE(c.border.top + c.border.bottom, d.h);
  }
  // The states of one widget share a size, so a sprite swap never jumps.
  for (const auto* set : {&s.buttonPrimary, &s.buttonSecondary, &s.buttonDanger, &s.buttonRound}) {
    // The normal state is the reference that the other three are measured against.
    Decoded n = Decode(Assets() / set->normal);
    for (const auto* p : {&set->pressed, &set->disabled, &set->selected}) {
      Decoded d = Decode(Assets() / *p);
      EXPECT_EQ(d.w, n.w) << *p;
      EXPECT_EQ(d.h, n.h) << *p;
    }
  }
}

// The loader ignores text, clip paths, references, filters and style sheets: art that used them
// would show holes or missing letters, so none may appear.
TEST(ThemeArt, SvgsUseOnlyWhatTheLoaderDraws) {
  int files = 0;
  for (const char* folder : {"Textures/UI", "Textures/Logo"}) {
    // Walks subfolders too, and throws if the folder does not exist, which fails the test.
    for (auto& e : fs::recursive_directory_iterator(Assets() / folder)) {
      if (e.path().extension() != ".svg") continue;
      ++files;
      std::ifstream in(e.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string svg = text.str();
      // A plain, case-sensitive search of the whole text, so a match inside an SVG comment counts
      // as well. "<text" also catches "<textPath", while clipping needs two entries, one for the
      // element and one for the attribute.
      for (const char* refused : {"<text", "<tspan", "clipPath", "clip-path", "<use", "<filter",
                                  "<style", "<mask", "<image"})
        EXPECT_EQ(svg.find(refused), std::string::npos) << e.path() << " uses " << refused;
    }
  }
  // Without this count the test would pass on folders that hold no SVGs. Both folders together
  // must supply at least 41.
  EXPECT_GT(files, 40);
}
