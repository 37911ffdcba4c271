/*
 * Breaks styled runs of text into positioned pieces and draws them as textures. SetText turns the
 * string into runs_, LayoutAt wraps those runs at one font size, and Layout picks the size, cuts
 * long lines and applies the alignment. Draw keeps that result in cache_ and reuses it until the
 * rectangle, the scale or version_ differs; the setters raise version_ through Changed. Layout
 * works in pixels, while font sizes are reference units that are multiplied by unitScale.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Texture.h"

namespace tw::engine {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The longest prefix of `text`, at code point boundaries, no wider than `room`; may be empty.
size_t PrefixWithin(std::string_view text, float room, int px, FontWeight weight) {
  size_t best = 0;
  for (size_t i = 1; i <= text.size(); ++i) {
    // A byte of the form 10xxxxxx continues a code point, so a cut in front of it would split the
    // character.
    if (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (font::Measure(text.substr(0, i), px, weight).x > room) break;
    best = i;
  }
  return best;
}

// Splits a word that is wider than the line at code point boundaries: the longest prefix that
// fits, and at least one code point.
size_t FittingPrefix(std::string_view word, float room, int px, FontWeight weight) {
  size_t best = PrefixWithin(word, room, px, weight);
  // LayoutAt removes this prefix from the word and loops on the rest, so a result of 0 would keep
  // it looping forever.
  if (best == 0) {  // one code point
    best = 1;
    while (best < word.size() && (static_cast<unsigned char>(word[best]) & 0xC0) == 0x80) ++best;
  }
  return best;
}

constexpr std::string_view kEllipsis = "\u2026";

// Cuts a line that runs past `width` so that it ends in an ellipsis within it.
void CutWithEllipsis(Text::Line& line, float width) {
  if (line.width <= width + 0.5f || line.pieces.empty()) return;
  for (size_t k = 0; k < line.pieces.size(); ++k) {
    Text::Piece& p = line.pieces[k];
    const float room = width - font::Measure(kEllipsis, p.pixelSize, p.weight).x - p.offset.x;
    const bool last = k + 1 == line.pieces.size();
    if (p.offset.x + p.size.x <= room && !last) continue;
    // line.width still holds the old, too large value here, so the recursive call gets past its
    // opening check. The line loses at least one piece per call, which ends the recursion at the
    // first piece at the latest.
    if (room < 0 && k > 0) {  // not even the ellipsis fits here: it ends the piece before
      line.pieces.resize(k);
      CutWithEllipsis(line, width);
      return;
    }
    std::string kept =
        p.text.substr(0, PrefixWithin(p.text, std::max(0.f, room), p.pixelSize, p.weight));
    // Kerning against the ellipsis can still widen the line: give back code points until it fits.
    for (;;) {
      while (!kept.empty() && IsSpace(kept.back())) kept.pop_back();
      p.text = kept + std::string(kEllipsis);
      p.size.x = font::Measure(p.text, p.pixelSize, p.weight).x;
      // An empty `kept` ends the loop even if the ellipsis alone is wider than the line.
      if (kept.empty() || p.offset.x + p.size.x <= width + 0.5f) break;
      unsigned char dropped = 0;
      // Removes one whole code point from the back: for the two bytes C3 A9 it drops A9, sees a
      // continuation byte, then drops C3 and stops.
      do {
        dropped = static_cast<unsigned char>(kept.back());
        kept.pop_back();
      } while (!kept.empty() && (dropped & 0xC0) == 0x80);
    }
    line.pieces.resize(k + 1);
    // Layout aligns the line by this width, so it has to describe the cut text.
    line.width = p.offset.x + p.size.x;
    return;
  }
}

}  // namespace

Text::Text() {
  // Labels sit on top of the controls that own them; they should not catch the pointer.
  raycastTarget = false;
}

void Text::Changed() {
  // Draw compares this number with the one its cache was built for, so raising it forces a new
  // layout.
  ++version_;
  MarkDirty();
}

void Text::SetText(std::string_view text) {
  // richText is a public field that can change without a call, so the same string still has to be
  // parsed again when the mode differs from the last parse.
  if (text == text_ && parsedRich_ == richText) return;
  text_.assign(text);
  parsedRich_ = richText;
  // Printable ASCII without markup is one run as it stands: rewritten in place, so that a label
  // that counts down allocates nothing.
  bool simple = std::all_of(text.begin(), text.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 0x20 && u < 0x80) || c == '\n' || c == '\t';
  });
  // In rich mode either character may start markup, so such text goes to the parser.
  if (simple && richText) simple = text.find_first_of("<&") == std::string_view::npos;
  if (simple && !text.empty()) {
    runs_.resize(1);
    TextRun& run = runs_[0];
    run.text.assign(text);
    // The reused run may still carry a colour, size or bold flag from earlier markup.
    run.color.reset();
    run.sizeScale = 1;
    run.size.reset();
    run.bold = false;
  } else {
    runs_ = richText ? richtext::Parse(text_) : richtext::Plain(text_);
  }
  Changed();
}

void Text::SetPlainText(std::string_view text) {
  // In rich mode text() afterwards returns the escaped string, not the argument.
  SetText(richText ? richtext::Escape(text) : std::string(text));
}

void Text::SetFontSize(float size) {
  // Clamping comes before the comparison, so asking for 500 twice stores 400 once and the second
  // call changes nothing.
  size = std::clamp(size, 1.f, 400.f);
  if (size == fontSize_) return;
  fontSize_ = size;
  Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Changed();
}

void Text::SetWrap(bool wrap) {
  if (wrap == wrap_) return;
  wrap_ = wrap;
  Changed();
}

void Text::SetWeight(FontWeight weight) {
  if (weight == weight_) return;
  weight_ = weight;
  Changed();
}

void Text::SetEllipsis(bool on) {
  if (on == ellipsis_) return;
  ellipsis_ = on;
  Changed();
}

void Text::SetBestFit(bool on, float minSize, float maxSize) {
  bestFit_ = on;
  // Keeps 1 <= minSize_ <= maxSize_, which the search in Layout relies on. Limits given the wrong
  // way round collapse to the smaller one: 40 and 10 become 10 and 10.
  minSize_ = std::max(1.f, std::min(minSize, maxSize));
  maxSize_ = std::max(minSize_, maxSize);
  Changed();
}

// Splits the runs into newlines, stretches of blanks and words, and places them greedily from left
// to right. Piece offsets are relative to the start of their own line here; Layout adds the
// alignment later. A word made of several styles is handled as several tokens, so a line can also
// break where the style changes.
std::vector<Text::Line> Text::LayoutAt(float size, float width, float unitScale,
                                       bool& overflowX) const {
  overflowX = false;
  std::vector<Line> lines(1);
  int basePx = std::max(1, static_cast<int>(std::lround(size * unitScale)));
  bool afterWrap = false;
  auto pieceWidth = [](const Piece& p) { return p.offset.x + p.size.x; };
  auto lineWidth = [&](const Line& l) {
    return l.pieces.empty() ? 0.f : pieceWidth(l.pieces.back());
  };
  // Blanks at the end of a line would count towards its width and shift centred or right-aligned
  // text. The loop goes back over several pieces because blanks in another style form a piece of
  // their own.
  auto trimTrailingSpaces = [&](Line& l) {
    while (!l.pieces.empty()) {
      Piece& p = l.pieces.back();
      while (!p.text.empty() && IsSpace(p.text.back())) p.text.pop_back();
      if (!p.text.empty()) {
        p.size.x = font::Measure(p.text, p.pixelSize, p.weight).x;
        break;
      }
      l.pieces.pop_back();
    }
  };
  auto newLine = [&](bool wrapped) {
    trimTrailingSpaces(lines.back());
    lines.emplace_back();
    afterWrap = wrapped;
  };
  // Appends text of one style to the current line, merging with the last piece when the style
  // matches so that kerning across words stays right.
  bool tagColor = false;
  auto append = [&](std::string_view text, Color color, int px, FontWeight weight) {
    Line& line = lines.back();
    if (!line.pieces.empty()) {
      Piece& last = line.pieces.back();
      if (last.color == color && last.tagColor == tagColor && last.pixelSize == px &&
          last.weight == weight) {
        last.text += text;
        last.size = font::Measure(last.text, px, weight);
        return;
      }
    }
    Piece p{std::string(text), color, px, weight, {lineWidth(line), 0}, {}, tagColor};
    p.size = font::Measure(p.text, px, weight);
    line.pieces.push_back(std::move(p));
  };
  // Predicts the line's width after an append, so its merge test has to stay the same as the one
  // in append; otherwise the wrapping decision would be based on a different measurement.
  auto widthWith = [&](std::string_view text, Color color, int px, FontWeight weight) {
    const Line& line = lines.back();
    if (!line.pieces.empty()) {
      const Piece& last = line.pieces.back();
      if (last.color == color && last.tagColor == tagColor && last.pixelSize == px &&
          last.weight == weight)
        return last.offset.x + font::Measure(last.text + std::string(text), px, weight).x;
    }
    return lineWidth(line) + font::Measure(text, px, weight).x;
  };

  for (const TextRun& run : runs_) {
    Color color = run.color.value_or(this->color());
    // append and widthWith read this variable by reference, so it is set before the run's first
    // token.
    tagColor = run.color.has_value();
    int px = run.size ? std::max(1, static_cast<int>(std::lround(*run.size * unitScale))) : basePx;
    FontWeight weight = run.bold ? FontWeight::Bold : weight_;
    std::string_view s = run.text;
    size_t i = 0;
    while (i < s.size()) {
      if (s[i] == '\n') {
        newLine(false);
        ++i;
        continue;
      }
      size_t j = i;
      bool space = IsSpace(s[i]);
      while (j < s.size() && s[j] != '\n' && IsSpace(s[j]) == space) ++j;
      std::string_view token = s.substr(i, j - i);
      i = j;
      if (space) {
        // Blanks that follow an automatic break are dropped, while those after a newline in the
        // text stay as indentation.
        if (afterWrap && lines.back().pieces.empty()) continue;
        append(token, color, px, weight);
        continue;
      }
      // A word that does not fit moves to a new line first and is cut only when it has a line to
      // itself. With a width of 100, a word 250 wide that follows other text starts on the next
      // line and is split into parts of roughly 100, 100 and 50.
      while (!token.empty()) {
        float end = widthWith(token, color, px, weight);
        if (!wrap_ || end <= width + 0.5f) {
          append(token, color, px, weight);
          break;
        }
        if (!lines.back().pieces.empty()) {
          newLine(true);
          continue;
        }
        // Alone on its line and still too wide: break inside the word.
        size_t cut = FittingPrefix(token, width, px, weight);
        append(token.substr(0, cut), color, px, weight);
        token.remove_prefix(cut);
        if (!token.empty()) newLine(true);
      }
    }
  }
  trimTrailingSpaces(lines.back());
  for (Line& line : lines) {
    float lh = font::LineHeight(basePx, weight_), asc = font::Ascent(basePx, weight_);
    // An empty line keeps the height of the base font; any other line is measured from its pieces
    // alone, so a line of smaller tagged text is lower.
    if (!line.pieces.empty()) lh = asc = 0;
    for (const Piece& p : line.pieces) {
      lh = std::max(lh, font::LineHeight(p.pixelSize, p.weight));
      asc = std::max(asc, font::Ascent(p.pixelSize, p.weight));
    }
    // Puts mixed sizes on one baseline: with ascents of 30 and 20, the smaller piece moves down by
    // 10.
    for (Piece& p : line.pieces) p.offset.y = asc - font::Ascent(p.pixelSize, p.weight);
    line.height = lh * lineSpacing;
    line.ascent = asc;
    line.width = lineWidth(line);
    if (line.width > width + 0.5f) overflowX = true;
  }
  return lines;
}

std::vector<Text::Line> Text::Layout(float width, float height, float unitScale,
                                     float* usedSize) const {
  // richText may have been switched since runs_ was built, so the runs are brought up to date even
  // in this const method.
  if (parsedRich_ != richText) {
    auto* self = const_cast<Text*>(this);
    self->parsedRich_ = richText;
    self->runs_ = richText ? richtext::Parse(text_) : richtext::Plain(text_);
  }
  unitScale = unitScale > 0 ? unitScale : 1;
  auto totalHeight = [](const std::vector<Line>& ls) {
    float h = 0;
    for (const Line& l : ls) h += l.height;
    return h;
  };
  bool over = false;
  float size = fontSize_;
  std::vector<Line> lines;
  if (bestFit_) {
    auto fits = [&](float s, std::vector<Line>& out) {
      out = LayoutAt(s, width, unitScale, over);
      return !over && totalHeight(out) <= height + 0.5f;
    };
    if (fits(maxSize_, lines)) {
      size = maxSize_;
    } else {
      float lo = minSize_, hi = maxSize_;
      // Halves the interval between a size taken as fitting and one that is too large. From 10 to
      // 40 the gap shrinks from 30 to about 0.23 in seven trials, which ends the loop. minSize_
      // itself is not tested: if nothing fits, the text is laid out at that size and may overflow.
      for (int k = 0; k < 8 && hi - lo > 0.25f; ++k) {
        float mid = (lo + hi) / 2;
        std::vector<Line> trial;
        (fits(mid, trial) ? lo : hi) = mid;
      }
      size = lo;
      // The last trial may have been a size that failed, so the chosen size is laid out again.
      lines = LayoutAt(size, width, unitScale, over);
    }
  } else {
    lines = LayoutAt(size, width, unitScale, over);
  }
  if (usedSize) *usedSize = size;
  // Has to come before the alignment, since the cut works on offsets from the line's start and
  // changes line.width.
  if (ellipsis_)
    for (Line& line : lines) CutWithEllipsis(line, width);
  // Place the block and each line by the alignment, on whole pixels so glyphs stay crisp.
  float fx = AnchorFractionX(alignment_), fy = AnchorFractionY(alignment_);
  // Text taller than the rectangle gives a negative start: a block of 60 in a height of 40,
  // centred, begins at -10 and sticks out equally at both ends.
  float y = std::round((height - totalHeight(lines)) * fy);
  for (Line& line : lines) {
    float x = std::round((width - line.width) * fx);
    for (Piece& p : line.pieces) p.offset = {p.offset.x + x, p.offset.y + y};
    y += line.height;
  }
  return lines;
}

Vec2 Text::PreferredSize() const {
  float s = object().rect().unitScale > 0 ? object().rect().unitScale : 1;
  bool over = false;
  // The huge width leaves newlines as the only breaks. The set font size is used even when
  // shrink-to-fit is on.
  auto lines = LayoutAt(fontSize_, 1e9f, s, over);
  Vec2 size;
  for (const Line& l : lines) {
    size.x = std::max(size.x, l.width);
    size.y += l.height;
  }
  return size * (1 / s);
}

void Text::Draw(Renderer& renderer, float alpha) {
  const RectTransform& rt = object().rect();
  Rect r = rt.world;
  if (text_.empty() || r.w <= 0) return;
  // The cache starts with version -1 and version_ with 0, so the first draw lays the text out.
  if (cache_.version != version_ || cache_.width != r.w || cache_.height != r.h ||
      cache_.scale != rt.unitScale) {
    cache_.lines = Layout(r.w, r.h, rt.unitScale, &cache_.size);
    cache_.width = r.w;
    cache_.height = r.h;
    cache_.scale = rt.unitScale;
    cache_.version = version_;
  }
  Color tint = stateTint();
  float a = std::clamp(alpha, 0.f, 1.f);
  // Multiplies two channels as fractions of 255, rounding to nearest: 200 times 200 gives 157,
  // where plain division would give 156.
  auto mul = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  for (const Line& line : cache_.lines) {
    for (const Piece& p : line.pieces) {
      // Untagged pieces take the label's present colour, so a new colour shows without a new
      // layout.
      Color base = p.tagColor ? p.color : color();
      Color c{mul(base.r, tint.r), mul(base.g, tint.g), mul(base.b, tint.b),
              static_cast<uint8_t>(RoundNonNegative(mul(base.a, tint.a) * a))};
      c = material().Apply(c);
      if (c.a == 0) continue;
      auto texture = font::Line(p.text, p.pixelSize, p.weight);
      if (!texture) continue;
      Rect dest{std::round(r.x) + p.offset.x, std::round(r.y) + p.offset.y, float(texture->width()),
                float(texture->height())};
      renderer.DrawTexture(*texture, dest, {}, c);
    }
  }
}

}  // namespace tw::engine
