// theme-sprite-sheet: decodes every SVG under the given folders with SDL_image, exactly as the game
// does, and lays them out on one PNG with their names, so the art can be reviewed at a glance.
//   theme-sprite-sheet --out sheet.png [--scale 2] [--font Inter.otf] DIR...
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Entry {
  std::string name;
  SDL_Surface* surface;
};

SDL_Surface* Decode(const fs::path& path, int scale) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;
  // Decode once at native size to learn it, then again at the review scale.
  SDL_Surface* native = IMG_LoadSVG_RW(rw);
  if (!native || scale == 1) {
    SDL_RWclose(rw);
    return native;
  }
  SDL_RWseek(rw, 0, RW_SEEK_SET);
  SDL_Surface* big = IMG_LoadSizedSVG_RW(rw, native->w * scale, native->h * scale);
  SDL_FreeSurface(native);
  SDL_RWclose(rw);
  return big;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = "sheet.png";
  std::string font = "/usr/share/fonts/opentype/inter/Inter-Regular.otf";
  int scale = 1;
  std::vector<fs::path> dirs;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc)
      out = argv[++i];
    else if (a == "--scale" && i + 1 < argc)
      scale = std::max(1, std::atoi(argv[++i]));
    else if (a == "--font" && i + 1 < argc)
      font = argv[++i];
    else
      dirs.emplace_back(a);
  }
  if (dirs.empty()) {
    std::fprintf(stderr, "usage: theme-sprite-sheet --out FILE [--scale N] DIR...\n");
    return 2;
  }
  TTF_Init();
  TTF_Font* label = TTF_OpenFont(font.c_str(), 12);

  std::vector<fs::path> files;
  for (auto& d : dirs)
    for (auto& e : fs::directory_iterator(d))
      if (e.path().extension() == ".svg") files.push_back(e.path());
  std::sort(files.begin(), files.end());

  std::vector<Entry> entries;
  int failures = 0;
  for (auto& f : files) {
    SDL_Surface* s = Decode(f, scale);
    if (!s) {
      std::fprintf(stderr, "cannot decode %s: %s\n", f.c_str(), IMG_GetError());
      ++failures;
      continue;
    }
    entries.push_back({f.stem().string(), s});
  }

  // Shelf packing: rows as wide as the sheet, each as tall as its tallest sprite.
  const int sheetW = 1600, pad = 14, labelH = 18;
  int x = pad, y = pad, rowH = 0;
  std::vector<SDL_Rect> at;
  for (auto& e : entries) {
    int w = std::max(e.surface->w, 80), h = e.surface->h + labelH;
    if (x + w + pad > sheetW) {
      x = pad;
      y += rowH + pad;
      rowH = 0;
    }
    at.push_back({x, y, e.surface->w, e.surface->h});
    x += w + pad;
    rowH = std::max(rowH, h);
  }
  int sheetH = y + rowH + pad;
  SDL_Surface* sheet =
      SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32, SDL_PIXELFORMAT_RGBA32);
  // The game's own backdrop, with a checker that shows through transparent parts.
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 20, 16, 51, 255));
  for (int cy = 0; cy < sheetH; cy += 16)
    for (int cx = (cy / 16 % 2) * 16; cx < sheetW; cx += 32) {
      SDL_Rect r{cx, cy, 16, 16};
      SDL_FillRect(sheet, &r, SDL_MapRGBA(sheet->format, 28, 23, 66, 255));
    }
  for (size_t i = 0; i < entries.size(); ++i) {
    SDL_SetSurfaceBlendMode(entries[i].surface, SDL_BLENDMODE_BLEND);
    SDL_Rect dst = at[i];
    SDL_BlitSurface(entries[i].surface, nullptr, sheet, &dst);
    if (label) {
      SDL_Surface* t =
          TTF_RenderUTF8_Blended(label, entries[i].name.c_str(), SDL_Color{255, 244, 220, 255});
      if (t) {
        SDL_Rect ld{at[i].x, at[i].y + at[i].h + 2, t->w, t->h};
        SDL_BlitSurface(t, nullptr, sheet, &ld);
        SDL_FreeSurface(t);
      }
    }
    SDL_FreeSurface(entries[i].surface);
  }
  if (IMG_SavePNG(sheet, out.c_str()) != 0) {
    std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), IMG_GetError());
    return 1;
  }
  std::printf("%zu sprites, %d failed, sheet %s\n", entries.size(), failures, out.c_str());
  SDL_FreeSurface(sheet);
  if (label) TTF_CloseFont(label);
  TTF_Quit();
  return failures ? 1 : 0;
}
