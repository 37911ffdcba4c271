// Shared decoded images: one decode per path, counted holders, and the controller lists.
#include "dialogs/DialogFixture.h"
#include "engine/ui/Image.h"
#include "frame/ConsoleLogoLocalizer.h"
#include "frame/MyImageLoader.h"

namespace tw::test {
namespace {

// Checks how loaders share decoded images through the static m_TextureList. A loader counts as a
// holder of the entry for its path once it has loaded, and gives that up when it is destroyed or
// refreshed with another path; the entry goes with its last holder. Tests run a frame after
// creating or destroying loaders, before they read the counts. This small picture serves for every
// image path.
constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="8" height="4" fill="red"/></svg>)";

class Images : public ::testing::Test {
 public:
  // The list is static and would carry its entries into the next test.
  ~Images() override { MyImageLoader::m_TextureList().clear(); }

 protected:
  Images() {
    for (const char* p : {"Img/A.svg", "Img/B.svg", "Pads/Arcade/one.svg", "Pads/Arcade/two.svg"})
      device.resources->files[p] = kSvg;
    device.resources->files["Pads/List.txt"] = "one\r\n\ntwo\n";
    rt->scenes().Register("S", [](engine::Scene&) {});
    rt->scenes().LoadScene("S");
  }

  MyImageLoader& Loader(const char* path, bool needCall = false) {
    engine::Object& o = rt->scenes().activeScene()->CreateRoot("Logo");
    // Kept inactive until the path and the flag are set, so the loader does not wake before it has
    // them.
    o.SetActive(false);
    o.Add<engine::Image>();
    auto& loader = o.Add<MyImageLoader>();
    loader.m_Path = path;
    loader.m_NeedCall = needCall;
    o.SetActive(true);
    return loader;
  }
  int Count(const char* path) {
    for (auto& e : MyImageLoader::m_TextureList())
      if (e.path == path) return e.refCount;
    return 0;
  }

  // Declared before rt, so it is built first and destroyed last.
  FakeDevice device;
  SteppedRuntime rt;
};

TEST_F(Images, OneDecodeSharedAndReleasedByItsLastHolder) {
  auto& a = Loader("Img/A");
  auto& b = Loader("Img/A");
  rt.Frame();
  EXPECT_EQ(MyImageLoader::m_TextureList().size(), 1u);
  EXPECT_EQ(Count("Img/A"), 2);
  auto shown = b.object().Get<engine::Image>()->sprite();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name(), "A");
  engine::Object::Destroy(a.object());
  rt.Frame();
  EXPECT_EQ(Count("Img/A"), 1);
  engine::Object::Destroy(b.object());
  rt.Frame();
  EXPECT_TRUE(MyImageLoader::m_TextureList().empty());
}

TEST_F(Images, RefreshGivesBackThePathItHeldNotTheNewOne) {
  auto& keep = Loader("Img/B");
  auto& moving = Loader("Img/A");
  rt.Frame();
  moving.m_Path = "Img/B";
  // m_Path already names B, so the release must use the path held from before: A goes from 1 to 0,
  // B from 1 to 2.
  moving.Refresh();
  EXPECT_EQ(Count("Img/A"), 0);
  EXPECT_EQ(Count("Img/B"), 2);
  (void)keep;
}

TEST_F(Images, MissingImagesAndUncalledLoadersHoldNothing) {
  auto& missing = Loader("Img/None");
  auto& waiting = Loader("Img/A", /*needCall=*/true);
  rt.Frame();
  EXPECT_FALSE(missing.loaded());
  EXPECT_TRUE(MyImageLoader::m_TextureList().empty());
  engine::Object::Destroy(waiting.object());
  rt.Frame();
  EXPECT_TRUE(MyImageLoader::m_TextureList().empty());
}

TEST_F(Images, ListFilesSkipEmptyLinesAndCarriageReturns) {
  // The file holds a name ending in a carriage return, an empty line and a second name; only the
  // two names give a texture.
  auto list = MyImageLoader::LoadListTextureFromTextFile("Pads/List", "Pads/Arcade");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->name(), "one");
  EXPECT_EQ(list[1]->name(), "two");
}

TEST(ConsoleLogo, FirstMatchingCountryElseTheDefault) {
  ConsoleLogoLocalizer logo;
  // Both entries match US regardless of case, and the first in the list wins.
  logo.region = {{"us", "Textures/logo_us"}, {"US", "Textures/second"}};
  EXPECT_EQ(logo.PathFor("US"), "Textures/logo_us");
  EXPECT_EQ(logo.PathFor("CA"), ConsoleLogoLocalizer::kDefaultLogo);
  EXPECT_EQ(logo.PathFor(""), ConsoleLogoLocalizer::kDefaultLogo);
}

}  // namespace
}  // namespace tw::test
