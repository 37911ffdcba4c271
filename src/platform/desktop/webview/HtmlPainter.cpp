/*
 * Answers the callbacks through which litehtml lays out and paints a page, using the engine's
 * fonts and renderer. Measuring text, creating fonts and asking for picture sizes work at any
 * time, while the painting callbacks do nothing outside a BeginDraw and EndDraw pair. Addresses of
 * pictures and links go through Resolve before they reach the browser's hooks, so the page address
 * has to be set before the page is loaded. Fonts are kept in a list, and litehtml refers to them
 * by handle.
 */
#include "platform/desktop/webview/HtmlPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/draw/Font.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Texture.h"
#include "platform/desktop/webview/PageRules.h"

namespace tw::platform::desktop::webview {

namespace {

engine::Color ToColor(const litehtml::web_color& c) { return {c.red, c.green, c.blue, c.alpha}; }

engine::Rect ToRect(const litehtml::position& p) {
  return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.width),
          static_cast<float>(p.height)};
}

// Takes the largest value that still fits, again and again; as the table holds pairs such as "cm"
// and "iv", no special case is needed. 1994 gives m, cm, xc, iv, so "mcmxciv". Zero and negative
// numbers give an empty string, and the length check stops a huge number from making an endless
// row of m's.
std::string Roman(int n, bool upper) {
  static constexpr std::pair<int, const char*> kDigits[] = {
      {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
      {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
  std::string out;
  for (auto [value, digits] : kDigits)
    while (n >= value && out.size() < 32) {
      out += digits;
      n -= value;
    }
  if (upper) std::ranges::transform(out, out.begin(), [](char c) { return std::toupper(c); });
  return out;
}

// Counts a to z, then aa, ab and so on. There is no digit for zero, hence the decrement before
// each division: 28 becomes 27, which gives "b" and leaves 1, which becomes 0 and gives "a", so
// the result is "ab". Numbers below 1 give an empty string.
std::string Alpha(int n, bool upper) {
  std::string out;
  while (n > 0) {
    --n;
    out.insert(out.begin(), static_cast<char>((upper ? 'A' : 'a') + n % 26));
    n /= 26;
  }
  return out;
}

}  // namespace

// Starts a new page: a <base> and a title taken from the page before are forgotten.
void HtmlPainter::SetPageAddress(std::string url) {
  page_ = url;
  base_ = std::move(url);
  caption_.clear();
}

// A base given with the request is itself resolved against the page's base first, so it may be
// relative. A null `src` counts as an empty one.
std::string HtmlPainter::Resolve(const char* src, const char* baseurl) const {
  std::string base = baseurl && *baseurl ? ResolveAddress(base_, baseurl) : base_;
  return ResolveAddress(base, src ? src : "");
}

void HtmlPainter::SetViewport(int width, int height) {
  width_ = width;
  height_ = height;
}

// The renderer is kept by pointer and must live until EndDraw, which also takes off the clip
// pushed here.
void HtmlPainter::BeginDraw(engine::Renderer& renderer, const engine::Rect& view) {
  renderer_ = &renderer;
  view_ = view;
  renderer.PushClip(view);
}

void HtmlPainter::EndDraw() {
  if (!renderer_) return;
  // Clips the page pushed and did not remove come off first, then the one of BeginDraw, so the
  // renderer's clip stack ends as it began.
  for (; clips_ > 0; --clips_) renderer_->PopClip();
  renderer_->PopClip();
  renderer_ = nullptr;
}

const HtmlPainter::FontFace& HtmlPainter::Face(litehtml::uint_ptr handle) const {
  // Handles are the index plus one, so 0 is never a real font; an unknown handle gets a plain face
  // of size 16. The reference holds only until create_font next grows the list.
  static const FontFace fallback;
  return handle >= 1 && handle <= fonts_.size() ? fonts_[handle - 1] : fallback;
}

// The face name and the italic style are ignored; size, weight and decoration are what tell fonts
// apart. Entries are never removed, as delete_font does nothing, so a handle stays valid as long
// as the painter lives.
litehtml::uint_ptr HtmlPainter::create_font(const litehtml::tchar_t*, int size, int weight,
                                            litehtml::font_style, unsigned int decoration,
                                            litehtml::font_metrics* fm) {
  FontFace face;
  // Measuring and drawing both use this limited size, so the layout and the painted text agree.
  face.size = std::clamp(size, 4, 200);
  face.bold = weight >= 600;
  face.decoration = decoration;
  const auto w = face.bold ? engine::FontWeight::Bold : engine::FontWeight::Regular;
  face.height = static_cast<int>(std::lround(engine::font::LineHeight(face.size, w)));
  face.ascent = static_cast<int>(std::lround(engine::font::Ascent(face.size, w)));
  if (fm) {
    fm->height = face.height;
    fm->ascent = face.ascent;
    fm->descent = face.height - face.ascent;
    fm->x_height = face.size / 2;
    // Decorated text draws its spaces, so that an underline runs on between the words.
    fm->draw_spaces = decoration != 0;
  }
  fonts_.push_back(face);
  return fonts_.size();
}

int HtmlPainter::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
  const FontFace& face = Face(hFont);
  const auto w = face.bold ? engine::FontWeight::Bold : engine::FontWeight::Regular;
  // litehtml lays out in whole pixels, so a width of 41.6 counts as 42.
  return static_cast<int>(std::lround(engine::font::Measure(text, face.size, w).x));
}

void HtmlPainter::draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text,
                            litehtml::uint_ptr hFont, litehtml::web_color color,
                            const litehtml::position& pos) {
  if (!renderer_ || !text) return;
  const FontFace& face = Face(hFont);
  const auto w = face.bold ? engine::FontWeight::Bold : engine::FontWeight::Regular;
  const engine::Color tint = ToColor(color);
  const float x = static_cast<float>(pos.x), y = static_cast<float>(pos.y);
  const engine::Vec2 size = engine::font::Measure(text, face.size, w);
  // Only the vertical position is tested here; text that sticks out sideways is cut by the clip.
  if (y > view_.y + view_.h || y + size.y < view_.y) return;  // off the view
  if (auto line = engine::font::Line(text, face.size, w))
    renderer_->DrawTexture(*line, {x, y, size.x, size.y}, {}, tint);
  // Lines grow with the text but are at least one pixel thick: size 16 gives 1, size 32 gives 2.
  const float thickness = std::max(1.0f, std::round(face.size / 14.0f));
  if (face.decoration & litehtml::font_decoration_underline)
    renderer_->FillRect({x, y + face.ascent + thickness, size.x, thickness}, tint);
  if (face.decoration & litehtml::font_decoration_linethrough)
    renderer_->FillRect({x, y + face.ascent * 0.65f, size.x, thickness}, tint);
  if (face.decoration & litehtml::font_decoration_overline)
    renderer_->FillRect({x, y, size.x, thickness}, tint);
}

void HtmlPainter::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  if (!renderer_) return;
  if (!marker.image.empty()) {
    // While the picture has not arrived, drawing falls through to the marker type below.
    if (auto picture = image ? image(Resolve(marker.image.c_str(), marker.baseurl)) : nullptr) {
      renderer_->DrawTexture(*picture, ToRect(marker.pos));
      return;
    }
  }
  const engine::Color tint = ToColor(marker.color);
  std::string label;
  switch (marker.marker_type) {
    case litehtml::list_style_type_none:
      return;
    case litehtml::list_style_type_decimal:
      label = std::to_string(marker.index) + ".";
      break;
    case litehtml::list_style_type_decimal_leading_zero:
      label = (marker.index < 10 ? "0" : "") + std::to_string(marker.index) + ".";
      break;
    case litehtml::list_style_type_lower_alpha:
    case litehtml::list_style_type_lower_latin:
      label = Alpha(marker.index, false) + ".";
      break;
    case litehtml::list_style_type_upper_alpha:
    case litehtml::list_style_type_upper_latin:
      label = Alpha(marker.index, true) + ".";
      break;
    case litehtml::list_style_type_lower_roman:
      label = Roman(marker.index, false) + ".";
      break;
    case litehtml::list_style_type_upper_roman:
      label = Roman(marker.index, true) + ".";
      break;
    // Types without a text label leave it empty and are drawn as shapes further down.
    default:
      break;
  }
  if (!label.empty()) {
    // Numbers stand right-aligned before the item, as the marker's box ends there.
    const FontFace& face = Face(marker.font);
    const auto w = face.bold ? engine::FontWeight::Bold : engine::FontWeight::Regular;
    const float width = engine::font::Measure(label, face.size, w).x;
    litehtml::position at = marker.pos;
    // With the box at 100, 20 wide, and a label 14.4 wide, the text starts at 105 and ends about
    // where the box does.
    at.x = static_cast<int>(marker.pos.x + marker.pos.width - width);
    // draw_text takes the top of the line, so the ascent is subtracted to put the baseline on the
    // bottom of the box.
    at.y = marker.pos.y + marker.pos.height - face.ascent;
    draw_text(hdc, label.c_str(), marker.font, marker.color, at);
    return;
  }
  engine::Rect box = ToRect(marker.pos);
  if (marker.marker_type == litehtml::list_style_type_circle) {
    // The hollow marker is a frame of four bars, each a fifth of the box wide and at least one
    // pixel: a box of 10 gets bars of 2.
    const float t = std::max(1.0f, box.w / 5);
    renderer_->FillRect({box.x, box.y, box.w, t}, tint);
    renderer_->FillRect({box.x, box.y + box.h - t, box.w, t}, tint);
    renderer_->FillRect({box.x, box.y, t, box.h}, tint);
    renderer_->FillRect({box.x + box.w - t, box.y, t, box.h}, tint);
  } else if (marker.marker_type == litehtml::list_style_type_square) {
    renderer_->FillRect(box, tint);
  } else {
    // The scale turns the corners of 8 into half the box width, so that they meet and form a disc:
    // a box of 6 gets corners of 3.
    renderer_->DrawNineSlice(*engine::Texture::RoundedRect(8), box, {8, 8, 8, 8}, box.w / 16, tint);
  }
}

void HtmlPainter::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
  // This only asks for the picture; layout and drawing look it up later through `image` under the
  // resolved address.
  if (requestImage && src && *src) requestImage(Resolve(src, baseurl));
}

void HtmlPainter::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                 litehtml::size& sz) {
  // The size stays 0 by 0 until the picture is there, so a page laid out earlier needs a new
  // layout to take up its real size.
  sz.width = sz.height = 0;
  if (!image || !src) return;
  if (auto picture = image(Resolve(src, baseurl))) {
    sz.width = picture->width();
    sz.height = picture->height();
  }
}

void HtmlPainter::draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) {
  if (!renderer_) return;
  const engine::Rect clip = ToRect(bg.clip_box);
  // The colour goes down first, so it shows through transparent parts of the picture and stands
  // alone until the picture comes.
  if (bg.color.alpha > 0) renderer_->FillRect(clip, ToColor(bg.color));
  if (bg.image.empty() || !image) return;
  auto picture = image(Resolve(bg.image.c_str(), bg.baseurl.c_str()));
  // The tile size is a divisor and the loop step below, so it must be above zero.
  if (!picture || bg.image_size.width <= 0 || bg.image_size.height <= 0) return;
  renderer_->PushClip(clip);
  const float w = static_cast<float>(bg.image_size.width);
  const float h = static_cast<float>(bg.image_size.height);
  float x0 = static_cast<float>(bg.position_x), y0 = static_cast<float>(bg.position_y);
  const bool repeatX = bg.repeat == litehtml::background_repeat_repeat ||
                       bg.repeat == litehtml::background_repeat_repeat_x;
  const bool repeatY = bg.repeat == litehtml::background_repeat_repeat ||
                       bg.repeat == litehtml::background_repeat_repeat_y;
  // Moves the start by whole tiles to the last one that begins at or before the clip's left edge.
  // With tiles of 50 and the clip at 100, a start of 130 moves back to 80 and a start of -70 moves
  // forward to 80, so the pattern keeps its phase.
  if (repeatX) x0 -= std::ceil((x0 - clip.x) / w) * w;
  if (repeatY) y0 -= std::ceil((y0 - clip.y) / h) * h;
  // A tiny tile repeated over a large box is drawn at most a few thousand times.
  int budget = 4096;
  for (float y = y0; y < clip.y + clip.h && budget > 0; y += h) {
    for (float x = x0; x < clip.x + clip.w && budget > 0; x += w, --budget) {
      renderer_->DrawTexture(*picture, {x, y, w, h});
      if (!repeatX) break;
    }
    if (!repeatY) break;
  }
  renderer_->PopClip();
}

// Each visible side is one filled bar inside the box, whatever its line style; corner radii are
// not used. Left and right are drawn last, so their colours win where bars meet in a corner.
void HtmlPainter::draw_borders(litehtml::uint_ptr, const litehtml::borders& borders,
                               const litehtml::position& draw_pos, bool) {
  if (!renderer_) return;
  const engine::Rect box = ToRect(draw_pos);
  auto visible = [](const litehtml::border& b) {
    return b.width > 0 && b.style != litehtml::border_style_none &&
           b.style != litehtml::border_style_hidden && b.color.alpha > 0;
  };
  if (visible(borders.top))
    renderer_->FillRect({box.x, box.y, box.w, static_cast<float>(borders.top.width)},
                        ToColor(borders.top.color));
  if (visible(borders.bottom))
    renderer_->FillRect({box.x, box.y + box.h - borders.bottom.width, box.w,
                         static_cast<float>(borders.bottom.width)},
                        ToColor(borders.bottom.color));
  if (visible(borders.left))
    renderer_->FillRect({box.x, box.y, static_cast<float>(borders.left.width), box.h},
                        ToColor(borders.left.color));
  if (visible(borders.right))
    renderer_->FillRect({box.x + box.w - borders.right.width, box.y,
                         static_cast<float>(borders.right.width), box.h},
                        ToColor(borders.right.color));
}

void HtmlPainter::set_caption(const litehtml::tchar_t* caption) {
  caption_ = caption ? caption : "";
}

void HtmlPainter::set_base_url(const litehtml::tchar_t* base_url) {
  // Resolved against the page's own address and not the current base, so a second <base> replaces
  // the first instead of building on it.
  if (base_url && *base_url) base_ = ResolveAddress(page_, base_url);
}

void HtmlPainter::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
  if (followLink && url && *url) followLink(Resolve(url, nullptr));
}

// The casts matter because passing a negative char to toupper or tolower is undefined, and bytes
// of UTF-8 letters may be negative.
void HtmlPainter::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  // Letters beyond ASCII keep their case: the bytes of other letters are left whole.
  if (tt == litehtml::text_transform_uppercase)
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  else if (tt == litehtml::text_transform_lowercase)
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  else if (tt == litehtml::text_transform_capitalize && !text.empty())
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
}

// Clips to the plain rectangle, without the rounded corners. The count lets del_clip and EndDraw
// tell the page's clips from the view's own.
void HtmlPainter::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool,
                           bool) {
  if (!renderer_) return;
  renderer_->PushClip(ToRect(pos));
  ++clips_;
}

void HtmlPainter::del_clip() {
  // With no page clip left there is nothing to pop; popping anyway would take off the view's clip
  // from BeginDraw.
  if (!renderer_ || clips_ == 0) return;
  renderer_->PopClip();
  --clips_;
}

void HtmlPainter::get_client_rect(litehtml::position& client) const {
  client = litehtml::position(0, 0, width_, height_);
}

void HtmlPainter::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  // The device size is given as the viewport too, so media queries on either see the page's area
  // and not the monitor.
  media.width = media.device_width = width_;
  media.height = media.device_height = height_;
  media.color = 8;
  // Matches pt_to_px, which also counts 96 pixels to the inch: 12 points are 16 pixels.
  media.resolution = 96;
}

void HtmlPainter::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  language = "en";
  culture.clear();
}

}  // namespace tw::platform::desktop::webview
