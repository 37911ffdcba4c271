// The layout engine's window on the app: fonts measured and drawn with the engine's typeface,
// boxes, borders and images drawn with the engine's renderer, and the page's requests for images
// and its link clicks handed to the browser. Main thread only.
#pragma once

#include <litehtml/litehtml.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tw::engine {
class Renderer;
class Texture;
}  // namespace tw::engine

namespace tw::platform::desktop::webview {

// Final, and never deleted through the page library's base, whose destructor is not virtual.
class HtmlPainter final  // NOLINT(cppcoreguidelines-virtual-class-destructor)
    : public litehtml::document_container {
 public:
  // The browser's side: an image address to fetch, the picture of one once it came (none while
  // it has not), and a link that was clicked.
  std::function<void(const std::string& url)> requestImage;
  std::function<std::shared_ptr<engine::Texture>(const std::string& url)> image;
  std::function<void(const std::string& url)> followLink;

  // The page's own address, against which relative ones resolve (a <base> replaces it).
  void SetPageAddress(std::string url);
  [[nodiscard]] std::string Resolve(const char* src, const char* baseurl) const;
  void SetViewport(int width, int height);
  [[nodiscard]] const std::string& caption() const { return caption_; }

  // Drawing goes to `renderer`, clipped to `view` in window pixels.
  void BeginDraw(engine::Renderer& renderer, const engine::Rect& view);
  void EndDraw();

  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                 litehtml::font_style italic, unsigned int decoration,
                                 litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr) override {}
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override { return 16; }
  const litehtml::tchar_t* get_default_font_name() const override { return "Inter"; }
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                  bool redraw_on_ready) override;
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                      litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                    const litehtml::position& draw_pos, bool root) override;
  void set_caption(const litehtml::tchar_t* caption) override;
  void set_base_url(const litehtml::tchar_t* base_url) override;
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  // Linked stylesheets are not fetched: a page is laid out with its own <style> blocks only.
  void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius,
                bool valid_x, bool valid_y) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(
      const litehtml::tchar_t*, const litehtml::string_map&,
      const std::shared_ptr<litehtml::document>&) override {
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

 private:
  struct FontFace {
    int size = 16;
    bool bold = false;
    unsigned decoration = 0;
    int ascent = 0;
    int height = 0;
  };
  [[nodiscard]] const FontFace& Face(litehtml::uint_ptr handle) const;

  std::vector<FontFace> fonts_;
  std::string page_;
  std::string base_;
  std::string caption_;
  int width_ = 0, height_ = 0;
  engine::Renderer* renderer_ = nullptr;
  engine::Rect view_;
  int clips_ = 0;  // clip rectangles pushed by the page and not yet taken off
};

}  // namespace tw::platform::desktop::webview
