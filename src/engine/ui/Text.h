// Text: a label in the UI typeface. UTF-8, wrapping at word boundaries, nine alignments, optional
// shrink-to-fit between a minimum and maximum size, and rich-text tags (see RichText.h). Sizes are
// reference units; glyphs are rasterised at the pixel size they are shown, so text stays sharp.
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace tw::engine {

class Text : public Graphic {
 public:
  Text();
  void SetText(std::string_view text);
  // Sets outside text (a player's name, a server message) so that any tags in it show literally.
  void SetPlainText(std::string_view text);
  [[nodiscard]] const std::string& text() const { return text_; }

  void SetFontSize(float size);
  [[nodiscard]] float fontSize() const { return fontSize_; }
  void SetAlignment(TextAnchor alignment);
  [[nodiscard]] TextAnchor alignment() const { return alignment_; }
  void SetWrap(bool wrap);
  [[nodiscard]] bool wrap() const { return wrap_; }
  void SetWeight(FontWeight weight);
  // A line wider than the rectangle is cut and ends in an ellipsis instead of running over its
  // neighbours: for text from outside, whose length nobody controls.
  void SetEllipsis(bool on);
  [[nodiscard]] bool ellipsis() const { return ellipsis_; }
  // Shrink to fit: the largest size in [minSize, maxSize] at which the text fits the rectangle.
  void SetBestFit(bool on, float minSize = 10, float maxSize = 40);
  bool richText = true;
  float lineSpacing = 1;

  // --- the laid-out result, computed for the current rectangle
  struct Piece {
    std::string text;
    Color color;
    int pixelSize;
    FontWeight weight;
    Vec2 offset;  // from the rectangle's top-left, pixels
    Vec2 size;
    bool tagColor = false;  // from a <color> tag; otherwise the Text's own colour at draw time
  };
  struct Line {
    std::vector<Piece> pieces;
    float width = 0, height = 0, ascent = 0;
  };
  // Lays the text out for a rectangle of `width` x `height` pixels at `unitScale` pixels per unit.
  [[nodiscard]] std::vector<Line> Layout(float width, float height, float unitScale,
                                         float* usedSize = nullptr) const;
  // The size in reference units that the text uses at its current settings (unwrapped width).
  [[nodiscard]] Vec2 PreferredSize() const;
  // The font size chosen by shrink-to-fit at the last draw (or the set size).

  void Draw(Renderer& renderer, float alpha) override;

 private:
  std::vector<Line> LayoutAt(float size, float width, float unitScale, bool& overflowX) const;
  void Changed();
  std::string text_;
  std::vector<TextRun> runs_;
  bool parsedRich_ = true;
  // The last layout, reused while nothing that affects it changes.
  struct Cache {
    float width = -1, height = -1, scale = -1;
    long version = -1;
    std::vector<Line> lines;
    float size = 0;
  };
  mutable Cache cache_;
  long version_ = 0;
  float fontSize_ = 24;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  bool ellipsis_ = false;
  FontWeight weight_ = FontWeight::Regular;
  bool bestFit_ = false;
  float minSize_ = 10, maxSize_ = 40;
};

}  // namespace tw::engine
