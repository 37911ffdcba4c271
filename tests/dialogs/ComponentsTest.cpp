// The small components: date texts, the glow and the credits scroll, on stepped time.
#include "dialogs/DialogFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"
#include "frame/CompositeFormat.h"
#include "frame/CreditAutoScroll.h"
#include "frame/CustomGlow.h"
#include "frame/EnumParser.h"
#include "frame/TimeUtils.h"

namespace tw::test {
namespace {

TEST(TimeTexts, FixedPatternsWhateverTheLanguage) {
  using namespace std::chrono;
  // Every part below ten shows the zero padding, and day 7 in month 3 tells the order apart: 07/03
  // is day first. The 250 ms appear in none of the texts.
  TimeUtils::DateTime t = sys_days{2024y / 3 / 7} + 9h + 5min + 2s + 250ms;
  EXPECT_EQ(TimeUtils::ParseDate(t), "07/03/2024");
  EXPECT_EQ(TimeUtils::ParseTime(t), "09:05:02");
  EXPECT_EQ(TimeUtils::ParseFormatForSave(t), "2024_03_07_09_05_02");
  EXPECT_EQ(TimeUtils::ParseFormat(t, "yyyy-MM"), "2024-03");
}

TEST(CompositeFormat, PlaceholdersWithoutArgumentsStay) {
  EXPECT_EQ(FormatComposite("Rate {0}!", {"Tusk"}), "Rate Tusk!");
  // Arguments are picked by index, not by position: {1} gives b, {0} gives a, and {2} has no third
  // argument, so it is copied as it stands.
  EXPECT_EQ(FormatComposite("{1}{0}{2}", {"a", "b"}), "ba{2}");
  // Braces without a number inside, and a brace that is never closed, are ordinary text even when
  // an argument is available.
  EXPECT_EQ(FormatComposite("{x} {} {", {"a"}), "{x} {} {");
}

TEST(EnumParser, ANameReadOnceAnswersInEveryCapitalisation) {
  using S = EnumCollection::SettingsType;
  using T = EnumCollection::SubscribedTopic;
  // The order of these lookups is part of the test. The lower-case name fails until the exact name
  // has been read on the next line, after which the same text succeeds.
  EXPECT_EQ(EnumParser::ConvertToEnum<S>("music"), std::nullopt) << "not yet read";
  EXPECT_EQ(EnumParser::ConvertToEnum<S>("Music"), S::Music);
  EXPECT_EQ(EnumParser::ConvertToEnum<S>("MUSIC"), S::Music);
  EXPECT_EQ(EnumParser::ConvertToEnum<S>("music"), S::Music);
  EXPECT_EQ(EnumParser::ConvertToEnum<T>("App_Version"), T::App_Version);
  EXPECT_EQ(EnumParser::ConvertToEnum<S>("app_version"), std::nullopt) << "per enumeration";
  EXPECT_EQ(EnumParser::ConvertToEnum<S>(""), std::nullopt);
}

// Works without the managers and the menu of DialogFixture: the scene is registered with an empty
// builder, and each test adds its own roots to it.
class Components : public ::testing::Test {
 protected:
  Components() {
    rt->scenes().Register("S", [](engine::Scene&) {});
    rt->scenes().LoadScene("S");
  }
  engine::Object& Root(const char* name) { return rt->scenes().activeScene()->CreateRoot(name); }
  FakeDevice device;
  SteppedRuntime rt;
};

TEST_F(Components, AGlowRisesInAHundredStepsAndFallsInAHundredMore) {
  engine::Object& o = Root("Glow");
  o.SetActive(false);
  auto& image = o.Add<engine::Image>();
  image.SetColor(engine::Color::White().WithAlpha(0));
  o.Add<CustomGlow>();
  // Switched on only once the image is there with alpha 0, so the glow starts from a complete,
  // invisible object.
  o.SetActive(true);
  int steps = 0;
  float peak = 0;
  // The steps == 0 case lets the loop begin while alpha is still 0. After that, alpha back at 0
  // ends it, and 400 stops a glow that never fades. A hundred steps up and a hundred down give
  // about 200.
  while (steps < 400 && (steps == 0 || image.alpha() > 0)) {
    rt.Frame(CustomGlow::kStepSeconds);
    peak = std::max(peak, image.alpha());
    ++steps;
  }
  EXPECT_FLOAT_EQ(peak, 1.f);
  EXPECT_NEAR(steps, 200, 2);
}

TEST_F(Components, AGlowDueWhileItsObjectIsOffWaitsForTheNextInterval) {
  engine::Object& parent = Root("Parent");
  engine::Object& o = parent.AddChild("Glow");
  auto& image = o.Add<engine::Image>();
  image.SetColor(engine::Color::White().WithAlpha(0));
  o.Add<CustomGlow>();
  // Runs whole frames until the clock reaches t, so it can overshoot by part of a frame. The times
  // below therefore keep a second's distance from the glows due at 120 and 240.
  auto until = [&](double t) {
    while (rt->time().time < t) rt.Frame();
  };
  until(5);  // the first glow is over
  // The parent is switched off, not the glow's own object, so the glow is inactive only through
  // the hierarchy.
  parent.SetActive(false);
  until(121);  // the second was due at 120
  parent.SetActive(true);
  until(239);
  EXPECT_FLOAT_EQ(image.alpha(), 0.f) << "no glow before the next interval";
  until(241);
  EXPECT_GT(image.alpha(), 0.f);
}

TEST_F(Components, CreditsScrollAThousandStepsFromTheTop) {
  engine::Object& canvas = Root("Canvas");
  canvas.Add<engine::Canvas>();
  engine::Object* content = nullptr;
  auto& scroll = engine::controls::MakeScrollView(canvas, "Credits", &content);
  // 5000 units of lines against a screen 640 high leave a long way to scroll.
  content->AddChild("Lines").rect().sizeDelta = {100, 5000};
  scroll.object().Add<CreditAutoScroll>();
  // Layout comes before the first frame, so the view and its content have their sizes when the
  // scroll starts.
  engine::UiLayout::Run(rt->scenes(), {1136, 640});
  rt.Frame(0.2);  // starts, and waits 0.15 s
  rt.Frame(0.2);  // the jump to the top and the first step
  // One step is a thousandth of the way: 1 - 0.001 = 0.999. The 500 steps that follow bring it to
  // 0.499, with room for two steps of drift.
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.999f, 1e-4);
  for (int i = 0; i < 500; ++i) rt.Frame(CreditAutoScroll::kInterval);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.499f, 2e-3);
  // 1 + 500 + 600 steps are more than the thousand needed, so this also checks that the position
  // stops at 0 instead of going below it.
  for (int i = 0; i < 600; ++i) rt.Frame(CreditAutoScroll::kInterval);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.f);
}

}  // namespace
}  // namespace tw::test
