// The small components: date texts, the glow and the credits scroll, on stepped time.
#include "dialogs/DialogFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "frame/CompositeFormat.h"
#include "frame/CreditAutoScroll.h"
#include "frame/CustomGlow.h"
#include "frame/TimeUtils.h"

namespace tw::test {
namespace {

TEST(TimeTexts, FixedPatternsWhateverTheLanguage) {
  using namespace std::chrono;
  TimeUtils::DateTime t = sys_days{2024y / 3 / 7} + 9h + 5min + 2s + 250ms;
  EXPECT_EQ(TimeUtils::ParseDate(t), "07/03/2024");
  EXPECT_EQ(TimeUtils::ParseTime(t), "09:05:02");
  EXPECT_EQ(TimeUtils::ParseFormatForSave(t), "2024_03_07_09_05_02");
  EXPECT_EQ(TimeUtils::ParseFormat(t, "yyyy-MM"), "2024-03");
}

TEST(CompositeFormat, PlaceholdersWithoutArgumentsStay) {
  EXPECT_EQ(FormatComposite("Rate {0}!", {"Tusk"}), "Rate Tusk!");
  EXPECT_EQ(FormatComposite("{1}{0}{2}", {"a", "b"}), "ba{2}");
  EXPECT_EQ(FormatComposite("{x} {} {", {"a"}), "{x} {} {");
}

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
  o.SetActive(true);
  int steps = 0;
  float peak = 0;
  while (steps < 400 && (steps == 0 || image.alpha() > 0)) {
    rt.Frame(CustomGlow::kStepSeconds);
    peak = std::max(peak, image.alpha());
    ++steps;
  }
  EXPECT_FLOAT_EQ(peak, 1.f);
  EXPECT_NEAR(steps, 200, 2);
}

TEST_F(Components, AGlowWaitsWhileItsObjectIsOff) {
  engine::Object& parent = Root("Parent");
  engine::Object& o = parent.AddChild("Glow");
  auto& image = o.Add<engine::Image>();
  image.SetColor(engine::Color::White().WithAlpha(0));
  o.Add<CustomGlow>();
  rt.Frame();  // started: the first glow runs
  parent.SetActive(false);
  rt.Run(5);
  parent.SetActive(true);
  image.SetColor(engine::Color::White().WithAlpha(0));
  rt.Run(60);
  EXPECT_FLOAT_EQ(image.alpha(), 0.f) << "no glow before the next interval";
  rt.Run(60.5);
  EXPECT_GT(image.alpha(), 0.f);
}

TEST_F(Components, CreditsScrollAThousandStepsFromTheTop) {
  engine::Object& o = Root("Credits");
  o.SetActive(false);
  auto& scroll = o.Add<engine::ScrollRect>();
  o.Add<CreditAutoScroll>();
  o.SetActive(true);
  rt.Frame(0.2);
  rt.Frame(0.001);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.999f, 1e-4);
  for (int i = 0; i < 500; ++i) rt.Frame(CreditAutoScroll::kInterval);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.499f, 2e-3);
  for (int i = 0; i < 600; ++i) rt.Frame(CreditAutoScroll::kInterval);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.f);
}

}  // namespace
}  // namespace tw::test
