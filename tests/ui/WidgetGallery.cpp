/*
 * Fills a scene with a title and four equal columns of sample widgets: text, controls, lists and
 * images. BuildWidgetGallery makes the event system before the canvas columns, because the
 * controls column stores its first selection there, and selects that widget once everything is
 * built. Every column function starts from Column, whose vertical layout stacks children in the
 * order they are added and sets their width, so a widget placed directly in a column mostly needs
 * a height. Label, Panel and the Make helpers create most widgets, and the code then adjusts their
 * rects.
 */
#include "ui/WidgetGallery.h"

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/draw/Texture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mesh.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace tw::engine {
namespace {

using namespace controls;

// Opens a dropdown once the first layout has placed it, so the gallery shows an open list.
class OpenWhenPlaced : public Component {
 public:
  // Checked for null at the moment of use, so an empty reference opens nothing.
  Ref<Dropdown> dropdown;

 protected:
  void Update() override {
    // The equality test makes this run once: the counter is 1 on the first update, 2 on the
    // second, and later values no longer match. A list that is closed afterwards therefore stays
    // closed.
    if (++frames_ == 2)
      if (Dropdown* d = dropdown.get()) d->Show();
  }

 private:
  int frames_ = 0;
};

// A column of the gallery: a quarter of the width, the full height below the title.
Object& Column(Object& canvas, int index, std::string_view title) {
  Image& panel = Panel(canvas, "Column " + std::to_string(index), kPanel, 14);
  RectTransform& r = panel.object().rect();
  // Column 1 spans anchors 0.25 to 0.5. On a canvas 1280 units wide that is 320, less the 16 of
  // sizeDelta: 304 wide, with a gap of 16 to its neighbours.
  r.anchorMin = {index / 4.f, 0};
  r.anchorMax = {(index + 1) / 4.f, 1};
  // Between stretched anchors sizeDelta is added to the anchored span, so the panel is 70 shorter
  // than the canvas. With a centred pivot the shift of -27 splits that into 35 + 27 = 62 free
  // units above, for the title, and 35 - 27 = 8 below.
  r.sizeDelta = {-16, -70};
  r.anchoredPosition = {0, -27};
  auto& layout = panel.object().Add<VerticalLayout>();
  layout.padding = {12, 12, 12, 12};
  layout.spacing = 8;
  layout.childControlWidth = true;
  Text& header = Label(panel.object(), "Header", title, 20, {160, 200, 255, 255});
  header.object().rect().sizeDelta.y = 26;
  header.SetWeight(FontWeight::Bold);
  return panel.object();
}

// Lays children out side by side in a strip. Width 0 is enough inside a column, whose layout sets
// it. Children bring their own widths and take the row's height, unless a caller turns
// childControlHeight off as the motion row does.
Object& Row(Object& parent, std::string name, float height) {
  Object& row = parent.AddChild(std::move(name));
  row.rect().sizeDelta = {0, height};
  auto& layout = row.Add<HorizontalLayout>();
  layout.spacing = 8;
  layout.childControlHeight = true;
  layout.childAlignment = TextAnchor::MiddleLeft;
  return row;
}

// Hands the same text back, so a height can be set in the middle of a chain of calls.
Text& Sized(Text& t, float height) {
  t.object().rect().sizeDelta.y = height;
  return t;
}

// Colour bars over a grey ramp; the picture's top row is white. Stored bottom row first, as the
// emulator stores its frames.
std::shared_ptr<Texture> TestPattern() {
  constexpr int w = 64, h = 48;
  auto tex = Texture::Rgb24(w, h);
  std::vector<uint8_t> px(w * h * 3);
  const uint8_t bars[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                              {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
  for (int stored = 0; stored < h; ++stored) {
    // Stored row 0 is picture row 47 and stored row 47 is picture row 0. Whoever shows the texture
    // has to ask for bottom-up drawing, as ImagesColumn does with SetBottomUp.
    int y = h - 1 - stored;  // picture row, 0 at the top
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(stored * w + x) * 3];
      // Picture rows 0 to 3 are white, 4 to 31 hold the bars and 32 to 47 the ramp. If the picture
      // is drawn upside down, the white edge shows at the bottom.
      if (y < 4) {
        p[0] = p[1] = p[2] = 255;
      } else if (y < 32) {
        // Integer division gives eight bars of 8 pixels: x = 7 picks bar 0, x = 8 picks bar 1 and
        // x = 63 picks bar 7, so the index stays inside the table.
        const uint8_t* b = bars[x * 8 / w];
        p[0] = b[0], p[1] = b[1], p[2] = b[2];
      } else {
        // Dividing by w - 1 rather than w lets the ramp reach both ends: x = 0 gives 0 and x = 63
        // gives 255.
        p[0] = p[1] = p[2] = static_cast<uint8_t>(x * 255 / (w - 1));
      }
    }
  }
  tex->UpdateRgb24(px.data(), w * 3);
  return tex;
}

// Makes a board of 8-pixel squares, four each way. The two cell indices are added and an odd sum
// picks the lighter colour, so the square at (0, 0) is dark and the ones beside it are light.
std::shared_ptr<Texture> Checker() {
  constexpr int n = 32;
  std::vector<uint32_t> px(n * n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) px[y * n + x] = ((x / 8 + y / 8) % 2) ? 0xFF41A4D9u : 0xFF1E2A3Au;
  auto tex = Texture::FromRgba(n, n, std::move(px), "checker");
  // Nearest filtering keeps the edges of the squares sharp when the 32 pixels are stretched over
  // 64 units.
  tex->SetFilter(TextureFilter::Nearest);
  return tex;
}

void TextColumn(Object& canvas) {
  Object& col = Column(canvas, 0, "Text");
  Sized(Label(col, "Rich",
              "Rich <color=#60c48c>colour</color>, <color=orange>named</color>, "
              "<size=26>size</size> and <b>bold</b>",
              18),
        58)
      .SetBestFit(true, 14, 18);
  Text& para = Label(col, "Wrapped",
                     "Long lines wrap at word boundaries and keep to the width of their box, "
                     "whatever the screen shape.",
                     16, {200, 205, 214, 255});
  para.SetBestFit(true, 11, 16);
  Sized(para, 84);
  Image& fitBox = Panel(col, "Shrink Box", kField, 8);
  fitBox.object().rect().sizeDelta.y = 40;
  Text& fit = Label(fitBox.object(), "Shrunk", "This sentence shrinks to fit its box", 24);
  fit.object().rect().Fill();
  // In a rect stretched over its parent a negative sizeDelta is an inset: the text gets 16 units
  // less width and 40 - 6 = 34 units of height.
  fit.object().rect().sizeDelta = {-16, -6};
  fit.SetAlignment(TextAnchor::MiddleCenter);
  // Without wrapping the sentence cannot break into lines, so best fit has to bring the size down
  // from 24, to 8 at the lowest.
  fit.SetWrap(false);
  fit.SetBestFit(true, 8, 24);
  Text& escaped = Label(col, "Escaped", "", 16, {255, 214, 140, 255});
  // The string goes through SetPlainText because text given to Label is read as markup, which the
  // rich line at the top relies on. Here the tags are meant to appear as characters.
  escaped.SetPlainText("Name: <color=red>Bob</color> & co");
  escaped.SetBestFit(true, 10, 16);
  Sized(escaped, 40);
  Image& alignBox = Panel(col, "Alignment", kField, 8);
  alignBox.object().rect().sizeDelta.y = 92;
  const std::pair<TextAnchor, const char*> anchors[] = {{TextAnchor::UpperLeft, "upper left"},
                                                        {TextAnchor::MiddleCenter, "centre"},
                                                        {TextAnchor::LowerRight, "lower right"}};
  for (auto [anchor, name] : anchors) {
    // All three labels fill the same box, so their alignment alone keeps them apart.
    Text& t = Label(alignBox.object(), name, name, 15);
    t.object().rect().Fill();
    t.object().rect().sizeDelta = {-16, -10};
    t.SetAlignment(anchor);
  }
  // The bytes 0xFF and 0xFE never occur in valid UTF-8, and the two tags carry values that are no
  // colour and no size, so this label shows how malformed text is drawn. The space after the
  // second byte is needed: without it the "a" of "and" would be read as another digit of the hex
  // escape.
  Text& bad = Label(col, "Invalid", "Bad bytes \xff\xfe and <color=#zz>broken<size=x> tags", 15,
                    {170, 176, 186, 255});
  bad.SetBestFit(true, 10, 15);
  Sized(bad, 40);
}

// `gallery` is the object that carries the event system, not the canvas. The component must
// already be on it, since it is used without a null check.
void ControlsColumn(Object& canvas, Object& gallery) {
  Object& col = Column(canvas, 1, "Controls");
  Button& play = MakeButton(col, "Button", "Play");
  play.object().rect().sizeDelta.y = 46;
  // Counts its presses, so a click or a key from outside can be seen to arrive.
  Ref<Text> playLabel(play.object().Find("Text")->Get<Text>());
  // The count lives inside the lambda, hence `mutable`. The first press shows "Pressed 1"; if the
  // label is gone, nothing is written and the count stands still.
  play.onClick.Add([playLabel, presses = 0]() mutable {
    if (playLabel) playLabel->SetText("Pressed " + std::to_string(++presses));
  });
  Button& disabled = MakeButton(col, "Disabled Button", "Disabled");
  disabled.object().rect().sizeDelta.y = 46;
  disabled.SetInteractable(false);
  // A white tint leaves a colour as it is, so the disabled look comes from the gray material put
  // on both the image and the text below.
  disabled.colors.disabled = Color::White();
  // The casts give both pointers the one type Graphic*; with an Image* and a Text* the braced list
  // would have no common type to deduce.
  for (Graphic* g : {static_cast<Graphic*>(disabled.object().Get<Image>()),
                     static_cast<Graphic*>(disabled.object().Find("Text")->Get<Text>())})
    g->SetMaterial(Material::Gray());
  Button& selected = MakeButton(col, "Selected Button", "Selected", {214, 120, 62, 255});
  selected.object().rect().sizeDelta.y = 46;
  // BuildWidgetGallery reads this back through firstSelected() and selects it after the last
  // column is built.
  gallery.Get<EventSystem>()->SetFirstSelected(&selected.object());
  auto& group = col.Add<ToggleGroup>();
  Toggle& a = MakeToggle(col, "Toggle A", "Sound on", true);
  Toggle& b = MakeToggle(col, "Toggle B", "Sound off");
  // Toggle A starts on and B off, so the group begins with one toggle on. Toggle C is left out of
  // the group and switches independently.
  a.SetGroup(&group);
  b.SetGroup(&group);
  MakeToggle(col, "Toggle C", "Vibration", true).object().rect().sizeDelta.y = 36;
  a.object().rect().sizeDelta.y = b.object().rect().sizeDelta.y = 36;
  MakeSlider(col, "Slider", 0.65f).object().rect().sizeDelta.y = 34;
  InputField& name = MakeInputField(col, "Input", "Your name");
  name.object().rect().sizeDelta.y = 44;
  name.SetText("Player One");
  InputField& code = MakeInputField(col, "Code Input", "Letters and digits");
  code.object().rect().sizeDelta.y = 44;
  code.SetContentType(InputField::ContentType::Alphanumeric);
  code.characterLimit = 8;
}

void ListsColumn(Object& canvas) {
  Object& col = Column(canvas, 2, "Lists");
  Dropdown& closed = MakeDropdown(col, "Dropdown", {"Classic", "Smooth", "Scanlines"});
  closed.object().rect().sizeDelta.y = 44;
  Dropdown& open = MakeDropdown(col, "Dropdown Open", {"English", "Français", "Deutsch"});
  open.object().rect().sizeDelta.y = 44;
  open.itemHeight = 38;
  // Values count from 0, so 1 selects "Français".
  open.SetValueWithoutNotify(1);
  col.Add<OpenWhenPlaced>().dropdown = &open;
  Object& room = col.AddChild("List Room");  // where the open list lies
  // Three items of 38 units make 114, so the open list has 10 units over before it would reach the
  // scroll view below.
  room.rect().sizeDelta.y = 124;
  Object* content = nullptr;
  ScrollRect& scroll = MakeScrollView(col, "Scroll View", &content);
  scroll.object().rect().sizeDelta.y = 178;
  // The rows go into `content`, which MakeScrollView fills in, and not into the scroll view
  // itself. Twelve rows of 34 make 408 units before spacing, more than the 178 of the view, so
  // there is something to scroll.
  for (int i = 1; i <= 12; ++i) {
    Image& row = Panel(*content, "Row " + std::to_string(i), {48, 54, 66, 255}, 6);
    row.object().rect().sizeDelta.y = 34;
    Text& t = Label(row.object(), "Text", "Save slot " + std::to_string(i), 16);
    t.object().rect().Fill();
    t.object().rect().sizeDelta = {-20, 0};
    t.SetAlignment(TextAnchor::MiddleLeft);
  }
}

void ImagesColumn(Object& canvas) {
  Object& col = Column(canvas, 3, "Images");
  Object& simple = Row(col, "Simple Row", 64);
  Object& checker = simple.AddChild("Simple");
  checker.rect().sizeDelta = {64, 64};
  auto& checkerImage = checker.Add<Image>();
  checkerImage.SetSprite(Checker());
  checkerImage.preserveAspect = true;
  Image& sliced = Panel(simple, "Sliced", kButton, 16);
  sliced.object().rect().sizeDelta = {90, 64};
  Object& filled = simple.AddChild("Filled");
  filled.rect().sizeDelta = {40, 64};
  auto& fill = filled.Add<Image>();
  fill.SetSprite(Texture::Solid(kAccent));
  fill.SetType(Image::Type::Filled);
  fill.fillMethod = Image::FillMethod::Vertical;
  // Shows 0.6 of the height, which is 38.4 of the row's 64 units.
  fill.SetFillAmount(0.6f);

  Object& pictures = Row(col, "Raw Row", 80);
  auto pattern = TestPattern();
  // Both images share one texture, so any difference between them comes from the material. The
  // shader name also ends the object's name, as in "Raw Classic".
  for (const char* shader : {"Classic", "Scanlines"}) {
    Object& o = pictures.AddChild(std::string("Raw ") + shader);
    o.rect().sizeDelta = {104, 80};
    auto& raw = o.Add<RawImage>();
    raw.SetTexture(pattern);
    raw.SetBottomUp(true);
    raw.SetMaterial(Material::Find(shader));
  }

  Image& masked = Panel(col, "Masked", kField, 8);
  masked.object().rect().sizeDelta.y = 70;
  masked.object().Add<RectMask>();
  Image& big = Panel(masked.object(), "Overflow", {214, 120, 62, 255}, 30);
  // The panel is 110 units tall in a box of 70, so part of it lies outside for the mask to cut.
  big.object().rect().Anchor({0, 0.5f}, {150, 110}, {-40, 20});
  Text& clipped = Label(masked.object(), "Clipped", "Clipped by the mask at its edges", 26);
  clipped.object().rect().Anchor({0, 0.5f}, {400, 40}, {20, 0});
  // With wrapping off, the line runs on to the mask's edge instead of breaking into a second line.
  clipped.SetWrap(false);

  Object& moving = Row(col, "Motion Row", 90);
  moving.Get<HorizontalLayout>()->childAlignment = TextAnchor::MiddleCenter;
  // Lets the children keep their own heights of 70 and 80. Under the row's usual setting both
  // would be stretched to 90 and the dot would be taller than it is wide.
  moving.Get<HorizontalLayout>()->childControlHeight = false;
  Object& pulse = moving.AddChild("Animated");
  pulse.rect().sizeDelta = {70, 70};
  Image& dot = Panel(pulse, "Dot", kAccent, 30);
  dot.object().rect().Fill();
  auto& animator = pulse.Add<Animator>();
  AnimationState state;
  state.loop = true;
  // Keys are pairs of time and value: full size at 0 s, 0.8 at 0.6 s and full size again at 1.2 s.
  // Equal first and last values let the loop restart without a jump.
  state.scale = Curve{{{0, 1}, {0.6f, 0.8f}, {1.2f, 1}}};
  animator.AddState("Pulse", state);
  animator.Play("Pulse");
  Object& ring = moving.AddChild("Mesh");
  ring.rect().sizeDelta = {80, 80};
  ring.Add<Mesh>().SetRing(24, 38, 64, {96, 160, 255, 255}, {96, 160, 255, 60});
}

}  // namespace

void BuildWidgetGallery(Scene& scene) {
  Object& systems = scene.CreateRoot("EventSystem");
  systems.Add<EventSystem>();
  Object& canvas = scene.CreateRoot("Canvas");
  MakeCanvas(canvas);
  // Comes before the other children of the canvas, so that they are drawn over it.
  Object& background = canvas.AddChild("Background");
  background.rect().Fill();
  background.Add<Image>().SetColor({18, 20, 26, 255});
  Text& title = Label(canvas, "Title", "Widget gallery", 26);
  // Anchored along the top edge with its pivot there too, the title covers 8 to 48 units below the
  // top, clear of the columns, which begin at 62.
  title.object().rect().anchorMin = {0, 1};
  title.object().rect().anchorMax = {1, 1};
  title.object().rect().pivot = {0.5f, 1};
  title.object().rect().sizeDelta = {-32, 40};
  title.object().rect().anchoredPosition = {0, -8};
  title.SetWeight(FontWeight::Bold);
  title.SetAlignment(TextAnchor::MiddleLeft);
  TextColumn(canvas);
  ControlsColumn(canvas, systems);
  ListsColumn(canvas);
  ImagesColumn(canvas);
  if (auto* es = systems.Get<EventSystem>()) es->SetSelected(es->firstSelected());
}

}  // namespace tw::engine
