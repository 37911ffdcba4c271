// The structural helpers: nodes, panels, rows, columns, grids, text and pictures.
#include "engine/ui/theme/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/Texture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/theme/CellGrid.h"
#include "engine/ui/theme/FitInParent.h"
#include "engine/ui/theme/LayoutParts.h"
#include "engine/ui/theme/StackLayout.h"

namespace tw::engine::layout {

using namespace parts;

// --- Node

Node::Node(BuildFn build, Vec2 preferred, Placement placement)
    : build_(std::move(build)), preferred_(preferred), placement_(placement) {}

// The added steps run after the builder, in the order they were added, so they find the object
// with its own children already built.
Object& Node::Build(Object& parent, Vec2 size) const {
  Object& o = build_(parent, size);
  for (auto& fn : then_) fn(o);
  return o;
}

// A height function wins over the preferred height. Size and Height drop it, so the last call
// among Size, Height and HeightFromWidth decides.
float Node::HeightFor(float width) const { return heightFor_ ? heightFor_(width) : preferred_.y; }

Node& Node::Size(Vec2 size) {
  preferred_ = size;
  heightFor_ = nullptr;
  return *this;
}
// Unlike Size, this keeps the height function, so a node whose text wraps still answers with a
// height that suits the width it gets.
Node& Node::Width(float width) {
  preferred_.x = width;
  return *this;
}
Node& Node::Height(float height) {
  preferred_.y = height;
  heightFor_ = nullptr;
  return *this;
}
Node& Node::Stretch() {
  stretchWidth_ = true;
  return *this;
}
Node& Node::Then(std::function<void(Object&)> fn) {
  then_.push_back(std::move(fn));
  return *this;
}
// The child is stored by value inside the step, so it lives as long as this node does. It adds
// nothing to this node's preferred size or height.
Node& Node::With(Node child) {
  return Then([child = std::move(child)](Object& o) { child.Build(o); });
}
// The object is built in full and then switched off. The measuring helpers below look at placement
// alone, so a hidden node still counts in the sizes they return.
Node& Node::Hidden() {
  return Then([](Object& o) { o.SetActive(false); });
}
Node& Node::HeightFromWidth(std::function<float(float)> heightFor) {
  heightFor_ = std::move(heightFor);
  return *this;
}
Node& Node::MarkTitle() {
  title_ = true;
  return *this;
}

namespace {

const Theme& T() { return Theme::Get(); }

// The width a flow child gets in a column `width` wide.
float FlowWidth(const Node& n, float width) {
  // A 300-wide node in a 200-wide column gets 200; in a 400-wide one it keeps 300 unless it
  // stretches.
  return n.stretchesWidth() ? width : std::min(n.preferred().x, width);
}

// Height of a column of flow children at `width`.
float ColumnHeight(const std::vector<Node>& children, float width, float gap) {
  // Each height is asked for at the width BuildColumn will hand out, so the measured column and
  // the built one agree. Three children of 40 with a gap of 10 need 120 + 20 = 140; without flow
  // children the result is 0.
  float h = 0;
  int count = 0;
  for (auto& c : children) {
    if (c.placement() != Placement::Flow) continue;
    h += c.HeightFor(FlowWidth(c, width));
    ++count;
  }
  return h + gap * static_cast<float>(std::max(0, count - 1));
}

// Stretching nodes count with their preferred width too, so a text's one-line width can widen the
// column that it then fills.
float WidestFlow(const std::vector<Node>& children) {
  float w = 0;
  for (auto& c : children)
    if (c.placement() == Placement::Flow) w = std::max(w, c.preferred().x);
  return w;
}

// Builds the children into a column already sized `size`, top to bottom.
void BuildColumn(Object& column, const std::vector<Node>& children, float width) {
  for (auto& c : children) {
    // Children outside the flow get no size from the column and were left out of its height.
    if (c.placement() != Placement::Flow) {
      c.Build(column);
      continue;
    }
    const float w = FlowWidth(c, width);
    c.Build(column, {w, c.HeightFor(w)});
  }
}

// A row's natural width: its flow children side by side.
float RowWidth(const std::vector<Node>& children, float gap) {
  float w = 0;
  int count = 0;
  for (auto& c : children) {
    if (c.placement() != Placement::Flow) continue;
    w += c.preferred().x;
    ++count;
  }
  return w + gap * static_cast<float>(std::max(0, count - 1));
}

// A row too wide for its place shares the shortfall among its children.
float RowShrink(const std::vector<Node>& children, float width, float gap) {
  // The gaps keep their full size and the children alone shrink. Two 100-wide children with a gap
  // of 20 in a width of 180 give (180 - 20) / (220 - 20) = 0.8, so each becomes 80 wide.
  const float natural = RowWidth(children, gap);
  int count = 0;
  for (auto& c : children) count += c.placement() == Placement::Flow;
  const float gaps = gap * static_cast<float>(std::max(0, count - 1));
  // The second test covers children that are all 0 wide, where the division below would be by
  // zero.
  if (natural <= width || natural <= gaps) return 1;
  return std::max(0.f, width - gaps) / (natural - gaps);
}

float RowHeight(const std::vector<Node>& children, float width, float gap) {
  // Heights are taken at the shrunk widths, the same ones the row's builder hands out, because a
  // narrower child may wrap and grow taller.
  const float shrink = RowShrink(children, width, gap);
  float h = 0;
  for (auto& c : children)
    if (c.placement() == Placement::Flow) h = std::max(h, c.HeightFor(c.preferred().x * shrink));
  return h;
}

struct GridShape {
  int columns;
  int rows;
  Vec2 cell;
};

// The cell takes the largest width and the largest height among the flow children, which may come
// from two different ones, so each child's preferred size fits unless the place itself is too
// narrow.
GridShape ShapeGrid(const std::vector<Node>& children, int columns, float maxWidth) {
  Vec2 cell{0, 0};
  int n = 0;
  for (auto& c : children) {
    if (c.placement() != Placement::Flow) continue;
    cell.x = std::max(cell.x, c.preferred().x);
    cell.y = std::max(cell.y, c.preferred().y);
    ++n;
  }
  const float gap = T().space.gutter;
  // With no column count given, up to four children share one row, five or six take three columns,
  // and seven or more take four.
  int cols = columns > 0 ? columns : (n <= 4 ? n : std::min(4, (n + 1) / 2));
  // At least one column even for an empty grid, since the row count below divides by it.
  cols = std::max(1, std::min(cols, std::max(n, 1)));
  // Fewer columns rather than cells that spill out of the panel.
  while (cols > 1 && cols * cell.x + (cols - 1) * gap > maxWidth) --cols;
  // An empty grid still counts as one row, so GridSize does not subtract a gap for it.
  const int rows = std::max(1, (n + cols - 1) / cols);
  return {cols, rows, cell};
}

Vec2 GridSize(const GridShape& g) {
  const float gap = T().space.gutter;
  return {g.columns * g.cell.x + (g.columns - 1) * gap, g.rows * g.cell.y + (g.rows - 1) * gap};
}

// The content width of the widest panel, used as the limit while a node is being measured and its
// real parent is not known.
float ContentMaxWidth() { return T().space.panelMaxWidth - 2 * T().space.padding; }

}  // namespace

namespace detail {

// Kind 2 makes a grid, 1 a column and other values a row. The children are measured now for the
// preferred size and captured by copy, so the builder can run after the caller's vector is gone.
Node MakeContainer(const std::string& name, int kind, int columns,
                   const std::vector<Node>& children) {
  const float gap = T().space.gutter;
  if (kind == 2) {
    const GridShape shape = ShapeGrid(children, columns, ContentMaxWidth());
    const Vec2 size = GridSize(shape);
    return Node(
        [name, children, columns](Object& parent, Vec2 given) -> Object& {
          // The shape is worked out again for the width really given: a narrower place can mean
          // fewer columns and more rows than were measured above. The height therefore comes from
          // this shape and not from `given`.
          const GridShape g = ShapeGrid(children, columns, given.x);
          const Vec2 need = GridSize(g);
          // A single column wider than its place is not cut: the object stays at least as wide as
          // its cells.
          Object& o = AddChild(parent, name, {std::max(given.x, need.x), need.y});
          auto& grid = o.Add<CellGrid>();
          grid.cellSize = g.cell;
          grid.cellSpacing = {T().space.gutter, T().space.gutter};
          grid.columns = g.columns;
          grid.childAlignment = TextAnchor::UpperCenter;
          grid.fitHeight = true;
          for (auto& c : children) {
            if (c.placement() == Placement::Flow)
              c.Build(o, g.cell);
            else
              c.Build(o);
          }
          return o;
        },
        size);
  }
  const bool vertical = kind == 1;
  Vec2 size{0, 0};
  if (vertical) {
    size.x = WidestFlow(children);
    size.y = ColumnHeight(children, size.x, gap);
  } else {
    size.x = RowWidth(children, gap);
    size.y = RowHeight(children, size.x, gap);
  }
  Node node(
      [name, children, vertical](Object& parent, Vec2 given) -> Object& {
        Object& o = AddChild(parent, name, given);
        auto& stack = o.Add<StackLayout>(vertical);
        stack.spacing = T().space.gutter;
        stack.childAlignment = vertical ? TextAnchor::UpperCenter : TextAnchor::MiddleCenter;
        if (vertical) {
          stack.fitHeight = true;
          BuildColumn(o, children, given.x);
          return o;
        }
        // Taken from the width really given; at the row's natural width it is 1 and the children
        // keep their preferred widths.
        const float shrink = RowShrink(children, given.x, T().space.gutter);
        for (auto& c : children) {
          if (c.placement() != Placement::Flow) {
            c.Build(o);
            continue;
          }
          const float w = c.preferred().x * shrink;
          c.Build(o, {w, c.HeightFor(w)});
        }
        return o;
      },
      size);
  // The preferred height holds for the natural width alone. A parent that gives another width asks
  // these functions, so texts that wrap inside a nested row or column still get enough height.
  if (vertical)
    node.HeightFromWidth(
        [children, gap](float width) { return ColumnHeight(children, width, gap); });
  else
    node.HeightFromWidth([children, gap](float width) { return RowHeight(children, width, gap); });
  return node;
}

// Measures the content first, then builds the dim, the panel, the ribbon and the column, and
// returns the panel rather than the root. DialogMotion finds "Dim" and "Panel" by name under the
// root, and FitInParent on the panel, so a change to either must be made in both places.
Object& BuildPanel(Object& root, PanelOptions options, std::vector<Node> children) {
  const Theme& t = T();
  const float pad = t.space.padding;
  RectTransform& rr = root.rect();
  // Only a root with both anchors at the centre is stretched; one with other anchors keeps the
  // place it was given.
  if (rr.anchorMin == Vec2{0.5f, 0.5f} && rr.anchorMax == Vec2{0.5f, 0.5f}) rr.Fill();

  if (options.dimBehind) {
    Object& dim = root.AddChild("Dim");
    FillParent(dim);
    AddSprite(dim, t.sprites.overlay);  // also stops taps reaching what lies beneath
  }

  // The title goes on the ribbon across the top edge when it comes first.
  const Node* title = nullptr;
  std::vector<Node> flow;
  for (size_t i = 0; i < children.size(); ++i) {
    // A title in a later position, or with the ribbon option off, is laid out in the column like
    // other children.
    if (i == 0 && options.ribbon && children[i].isTitle())
      title = &children[i];
    else
      flow.push_back(children[i]);
  }
  const float gap = t.space.gutter;
  // Half of the ribbon hangs into the panel, so the content starts half a title height plus a gap
  // below the top edge.
  const float top = title ? t.space.titleHeight / 2 + gap : pad;
  float width = options.width;
  if (width <= 0) {
    // The limits apply to a computed width; a positive width in the options is taken as it is. A
    // long title can widen the panel, though not past the maximum.
    width = std::clamp(WidestFlow(flow) + 2 * pad, t.space.panelMinWidth, t.space.panelMaxWidth);
    if (title)
      width = std::max(width, std::min(title->preferred().x + 2 * pad, t.space.panelMaxWidth));
  }
  const float inner = width - 2 * pad;
  // Uses the same inner width as BuildColumn below. With another one, texts would wrap differently
  // and the panel's height would not match its content.
  const float height = top + ColumnHeight(flow, inner, gap) + pad;

  Object& panel = AddChild(root, "Panel", {width, height});
  AddSprite(panel, t.sprites.panel);
  auto& stack = panel.Add<StackLayout>(true);
  stack.fitHeight = true;  // a part the dialog hides closes up
  stack.padding = {pad, pad, top, pad};
  stack.spacing = gap;
  stack.childAlignment = TextAnchor::UpperCenter;
  // Keeps the ribbon and the close button, which overhang the edge, on screen too.
  panel.Add<FitInParent>().margin = t.space.titleHeight / 2 + 4;

  if (title) {
    // The ribbon may be up to 40 wider than the panel: a 400-wide panel allows a ribbon of 440, 20
    // past each side.
    Object& ribbon =
        title->Build(panel, {std::min(title->preferred().x, width + 40), t.space.titleHeight});
    PinAt(ribbon, {0.5f, 1}, ribbon.rect().sizeDelta, {0, t.space.titleHeight / 2});
  }
  BuildColumn(panel, flow, inner);
  return panel;
}

}  // namespace detail

// --- text

Node Title(const std::string& key) {
  const Theme& t = T();
  const TextStyle style = t.Style(TextRole::Title);
  const float side = t.sprites.titleRibbon.border.left + 16;
  // The side space keeps the text off the ribbon's ends. With a side of 60, a 200-wide text asks
  // for 320 and is raised to 360, while a 700-wide one asks for 820, is cut to 720 and leaves 600
  // for the text.
  const float w = std::clamp(KeyWidth(key, style) + 2 * side, 360.f, 720.f);
  Node node(
      [key, style, side](Object& parent, Vec2 size) -> Object& {
        const Theme& th = T();
        Object& o = AddChild(parent, "Title", size);
        AddSprite(o, th.sprites.titleRibbon).raycastTarget = false;
        // The ribbon's band sits a little above its middle; the tails hang below.
        const Vec2 box{size.x - 2 * side, size.y - 28};
        // The same text in a dark colour, 3 units lower than the label. It is added first so that
        // the label is drawn over it.
        Object& shadow = o.AddChild("Shadow");
        PinAt(shadow, {0.5f, 0.5f}, box, {0, 3});
        TextStyle dark = style;
        dark.color = th.colors.panelEdge;
        AddText(shadow, key, dark, TextAnchor::MiddleCenter);
        Object& label = o.AddChild("Label");
        PinAt(label, {0.5f, 0.5f}, box, {0, 6});
        AddText(label, key, style, TextAnchor::MiddleCenter);
        return o;
      },
      {w, t.space.titleHeight});
  // BuildPanel looks for this mark; without it the title would go into the column and not onto the
  // ribbon.
  node.MarkTitle();
  return node;
}

Node Body(const std::string& key, const std::string& name) {
  const TextStyle style = T().Style(TextRole::Body);
  // Localised here for measuring; the text object itself is given the key.
  const std::string shown = Theme::Localize(key);
  // A short text asks for its one-line width plus 8, which lets the panel stay narrow. A longer
  // one stops at the widest content width and wraps.
  const float w = std::min(LineWidth(shown, style.size, style.bold) + 8, ContentMaxWidth());
  Node node(
      [key, name, style](Object& parent, Vec2 size) -> Object& {
        Object& o = AddChild(parent, name, size);
        AddText(o, key, style, TextAnchor::MiddleCenter);
        return o;
      },
      {w, WrappedHeight(shown, style.size, style.bold, w)});
  // In a column the text gets the full width, often more than it asked for, so its height is
  // measured again at that width, with 4 units to spare.
  node.Stretch();
  node.HeightFromWidth([shown, style](float width) {
    return WrappedHeight(shown, style.size, style.bold, width) + 4;
  });
  return node;
}

Node Label(const std::string& name, const std::string& key, TextRole role) {
  const TextStyle style = T().Style(role);
  // Sized for a single line. There is no height function, so a narrower place leaves the height as
  // it is.
  const Vec2 size{KeyWidth(key, style) + 8, LineHeight(style.size, style.bold) * 1.15f};
  return Node(
      [key, name, style](Object& parent, Vec2 given) -> Object& {
        Object& o = AddChild(parent, name, given);
        AddText(o, key, style, TextAnchor::MiddleCenter);
        return o;
      },
      size);
}

// --- pictures and spacing

Node Image(const std::string& name, const std::string& path, Vec2 size) {
  // One missing dimension is enough to replace both: a size of {0, 50} becomes the texture's pixel
  // size and the 50 is dropped. A texture that does not load gives 64 by 64.
  if (size.x <= 0 || size.y <= 0) {
    auto tex = Texture::Load(path);
    size = tex ? Vec2{static_cast<float>(tex->width()), static_cast<float>(tex->height())}
               : Vec2{64, 64};
  }
  return Node(
      [name, path](Object& parent, Vec2 given) -> Object& {
        Object& o = AddChild(parent, name, given);
        auto& image = AddSprite(o, path);
        image.preserveAspect = true;
        image.raycastTarget = false;
        return o;
      },
      size);
}

Node Badge(const std::string& name) {
  const float s = T().space.badgeSize;
  // The size offered by the parent is ignored. As the placement is not Flow, rows, columns and
  // grids leave the badge out of their measurements and it takes no room from its siblings.
  return Node(
      [name, s](Object& parent, Vec2) -> Object& {
        Object& o = parent.AddChild(name);
        PinAt(o, {1, 1}, {s, s}, {-s * 0.35f, -s * 0.35f});
        AddSprite(o, T().sprites.badge).raycastTarget = false;
        return o;
      },
      {s, s}, Placement::TopRight);
}

Node Spinner(const std::string& name) {
  const float block = 18, gap = 12;
  // Three blocks of 18 and two gaps of 12 make 78, by 26 high.
  const Vec2 size{3 * block + 2 * gap, block + 8};
  return Node(
      [name, block, gap](Object& parent, Vec2 given) -> Object& {
        Object& o = AddChild(parent, name, given);
        for (int i = 0; i < 3; ++i) {
          Object& b = o.AddChild("Block" + std::to_string(i));
          // The centres lie at -30, 0 and 30, one block and one gap apart.
          PinAt(b, {0.5f, 0.5f}, {block, block}, {(i - 1) * (block + gap), 0});
          // The engine:: is needed because in this namespace plain Image names the function above.
          auto& image = b.Add<engine::Image>();
          image.SetColor(i == 1 ? T().colors.highlight : T().colors.accent);
          image.raycastTarget = false;
        }
        auto& animator = o.Add<Animator>();
        animator.unscaledTime = true;  // loading often happens while the game is paused
        AnimationState pulse;
        pulse.duration = 0.9f;
        pulse.loop = true;
        // Captures nothing and finds the blocks by the names given above, so both places must use
        // the same ones. A block that is gone is skipped and the others keep pulsing.
        pulse.apply = [](Object& s, float t, float d) {
          for (int i = 0; i < 3; ++i) {
            Object* b = s.Find("Block" + std::to_string(i));
            auto* g = b ? b->Get<engine::Image>() : nullptr;
            if (!g) continue;
            // Each block lights a third of a beat after the one before it.
            const float phase = std::fmod(t / d + 1 - i / 3.f, 1.f);
            // Full alpha at phase 0.2, down to 0.3 at a third of a beat or more from it. At time 0
            // the first block has phase 0, so its alpha is 0.3 + 0.7 * 0.4 = 0.58. The + 1 in the
            // phase keeps it from going negative for the later blocks.
            g->SetAlpha(0.3f + 0.7f * std::max(0.f, 1 - 3 * std::fabs(phase - 0.2f)));
          }
        };
        animator.AddState("Pulse", std::move(pulse));
        animator.Play("Pulse");
        return o;
      },
      size);
}

Node Spacer(float height, float width) {
  Node node([](Object& parent, Vec2 size) -> Object& { return AddChild(parent, "Spacer", size); },
            {width, height});
  // Without a width the spacer fills the column. A row goes by preferred widths, so there a spacer
  // of width 0 adds no more than one extra gap.
  if (width <= 0) node.Stretch();
  return node;
}

}  // namespace tw::engine::layout
