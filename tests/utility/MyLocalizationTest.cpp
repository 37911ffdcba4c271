/*
 * Loads a scene with two labels whose texts are localization keys, and checks that the component
 * shows the translation while enabled and the key while disabled. The labels get their words from
 * the shared static manager, so the device's language and table must be set before the scene
 * loads. Refresh reaches a label only after a frame has run its start, which registers it. The
 * last test stands apart: it checks the material and sprite cache on its own resources, without a
 * scene.
 */
#include "utility/MyLocalization.h"

#include <gtest/gtest.h>

#include "engine/draw/AssetBytes.h"
#include "support/SteppedRuntime.h"
#include "utility/FakeDevice.h"
#include "utility/MyAssetManager.h"
#include "utility/MyLocalizationManager.h"

namespace {

using tw::engine::Object;
using tw::engine::Text;
using Utility::ELanguage;
using Utility::MyLocalization;
using Utility::MyLocalizationManager;

class LocalizedText : public ::testing::Test {
 protected:
  void SetUp() override {
    MyLocalizationManager::Reset();
    device.locale->language = "fr";
    device.resources->files["Configs/LOCALIZATION.csv"] =
        "KEY,English,French\n_PLAY,Play,Jouer\n_QUIT,Quit,Quitter\n";
    runtime->scenes().Register("Menu", [this](tw::engine::Scene& s) {
      auto& label = s.CreateRoot("Label");
      // The component takes its key from the Text beside it; nothing else in this scene names the
      // key.
      label.Add<Text>().SetText("_PLAY");
      auto& localization = label.Add<MyLocalization>();
      localization.mPrefix = "> ";
      localization.mSuffix = "!";
      auto& other = s.CreateRoot("Other");
      other.Add<Text>().SetText("_QUIT");
      other.Add<MyLocalization>();
      other.SetActive(false);
    });
    // Loading runs the builder above at once, so both roots can be looked up straight after. A
    // failed load ends SetUp here, before the active scene is used.
    ASSERT_TRUE(runtime->scenes().LoadScene("Menu"));
    label = runtime->scenes().activeScene()->FindRoot("Label");
    other = runtime->scenes().activeScene()->FindRoot("Other");
  }
  void TearDown() override { MyLocalizationManager::Reset(); }
  tw::test::FakeDevice device;
  tw::test::SteppedRuntime runtime;
  // Both point to objects the scene owns, so label must not be used once its object is destroyed.
  Object* label = nullptr;
  Object* other = nullptr;
};

TEST_F(LocalizedText, ShowsTheKeysTextAndTheKeyWhileDisabled) {
  // No frame has run yet, so the text is already replaced when the component is enabled, before
  // its start: "> " + "Jouer" + "!".
  EXPECT_EQ(label->Get<Text>()->text(), "> Jouer!");
  label->SetActive(false);
  EXPECT_EQ(label->Get<Text>()->text(), "_PLAY");
  label->SetActive(true);
  EXPECT_EQ(label->Get<Text>()->text(), "> Jouer!");
}

TEST_F(LocalizedText, RefreshReachesActiveRegisteredLabelsAfterALanguageChange) {
  runtime.Frame();  // starts register the components
  MyLocalizationManager::LoadLanguage(ELanguage::English);
  MyLocalizationManager::Refresh();
  EXPECT_EQ(label->Get<Text>()->text(), "> Play!");
  EXPECT_EQ(other->Get<Text>()->text(), "_QUIT");  // inactive: left alone
  label->Get<MyLocalization>()->SetKey("_QUIT");
  EXPECT_EQ(label->Get<Text>()->text(), "> Play!");  // until the next localize
  MyLocalizationManager::Refresh();
  EXPECT_EQ(label->Get<Text>()->text(), "> Quit!");
  Object::Destroy(*label);
  // The frame lets the destruction take effect before Refresh goes through the registered
  // components.
  runtime.Frame();
  MyLocalizationManager::Refresh();  // a destroyed label is dropped, not touched
}

TEST(MyAssetManager, MaterialsLoadByNameAndFailuresAreNotCached) {
  tw::test::MapResources resources;
  tw::engine::SetAssetResources(&resources);
  Utility::MyAssetManager::ClearCache();
  EXPECT_EQ(Utility::MyAssetManager::Get2DGrayScale(), nullptr);
  resources.files["Materials/2DGrayScale.txt"] = "UI/Gray\n";
  auto gray = Utility::MyAssetManager::Get2DGrayScale();
  ASSERT_NE(gray, nullptr);
  // The file's text is the shader name; its closing line break is not part of the name.
  EXPECT_EQ(gray->name(), "UI/Gray");
  resources.files["Materials/Odd"] = "NoSuchShader";
  EXPECT_EQ(Utility::MyAssetManager::LoadMaterial("Odd", true), nullptr);
  EXPECT_EQ(Utility::MyAssetManager::LoadSprite("missing", true), nullptr);
  resources.files.clear();
  EXPECT_EQ(Utility::MyAssetManager::Get2DGrayScale(), gray);  // from the cache
  // With false as the second argument the cached material is passed over, and the file is gone by
  // now.
  EXPECT_EQ(Utility::MyAssetManager::LoadMaterial("2DGrayScale", false), nullptr);  // not
  // The resources are local to this test, so the shared pointer must be cleared before they go out
  // of scope.
  tw::engine::SetAssetResources(nullptr);
  Utility::MyAssetManager::ClearCache();
}

}  // namespace
