/*
 * Checks how AssetResources turns a requested path into a file under its root, and how
 * FindAssetsFolder chooses that root. The fixture lays out a small assets tree with one file just
 * outside it, so the tests can tell a refused path from one that merely finds nothing.
 */
#include "platform/desktop/AssetResources.h"

#include <gtest/gtest.h>

#include "platform/TempFolder.h"

namespace tw::platform::desktop {
namespace {

class Assets : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("assets/Configs/LOCALIZATION", "csv");
    folder.Write("assets/Configs/URL.json", "{}");
    folder.Write("assets/Textures/logo.svg", "<svg/>");
    folder.Write("assets/Textures/logo.png", "png");  // .svg comes first in the search
    folder.Write("assets/Sounds/pop.wav", "wav");
    // It lies beside the assets folder, so "../secret" names a file that exists and a failed read
    // cannot be put down to a missing file.
    folder.Write("secret", "outside");
  }
  testing::TempFolder folder;
  // Declared after folder, which it needs for its root. It is built before SetUp writes anything,
  // so lookups have to see files created later.
  AssetResources resources{folder / "assets"};
};

TEST_F(Assets, FindsPathsWithAndWithoutTheirExtension) {
  const std::pair<const char*, const char*> table[] = {
      {"Configs/LOCALIZATION", "Configs/LOCALIZATION"}, {"Configs/URL", "Configs/URL.json"},
      {"Configs/URL.json", "Configs/URL.json"},         {"Textures/logo", "Textures/logo.svg"},
      {"Textures/logo.png", "Textures/logo.png"},       {"Sounds/pop", "Sounds/pop.wav"},
      {"Textures/./logo", "Textures/./logo.svg"},
  };
  for (const auto& [asked, found] : table) {
    auto resolved = resources.Resolve(asked);
    ASSERT_TRUE(resolved.ok()) << asked << ": " << resolved.error();
    EXPECT_EQ(*resolved, found);
  }
  auto bytes = resources.Read("Textures/logo");
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "<svg/>");
  EXPECT_FALSE(resources.Exists("Textures/missing"));
  EXPECT_FALSE(resources.Exists("Textures"));  // a folder is no resource
}

TEST_F(Assets, RefusesPathsThatLeaveTheRoot) {
  // The explicit length 13 keeps the NUL and the "x" after the 11 characters of "Configs/URL";
  // without it the string would end at the NUL and name a valid resource.
  const std::string refused[] = {
      "../secret",
      "Configs/../../secret",
      "..",
      "/etc/passwd",
      (folder / "secret").string(),
      "",
      "Configs\\URL",
      std::string("Configs/URL\0x", 13),
      "Configs/\nURL",
  };
  // Read is tried as well as the checker, to show that it applies the same refusal.
  for (const std::string& path : refused) {
    EXPECT_FALSE(CheckResourcePath(path).ok()) << path;
    EXPECT_FALSE(resources.Read(path).ok()) << path;
  }
  EXPECT_TRUE(CheckResourcePath("Configs/..hidden").ok());  // only a whole ".." component leaves
}

TEST(AssetsFolder, OverrideThenEnvironmentThenBesideTheProgram) {
  EXPECT_EQ(FindAssetsFolder(std::filesystem::path("/given")).value(), "/given");
  ::setenv("TW_ASSETS", "/from/env", 1);
  EXPECT_EQ(FindAssetsFolder(std::nullopt).value(), "/from/env");
  ::unsetenv("TW_ASSETS");
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  // Two levels up from the program: /build/bin/test would give /build/assets.
  EXPECT_EQ(FindAssetsFolder(std::nullopt).value(), exe.parent_path().parent_path() / "assets");
}

}  // namespace
}  // namespace tw::platform::desktop
