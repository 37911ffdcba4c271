/*
 * Runs TokenSealer against real key files in a temp folder, so file permissions and reuse of a key
 * are checked on disk. Sealing makes the key file when there is none, and another sealer on the
 * same path can then open the text. Opening succeeds only when text, label and key all match; a
 * failed seal carries an error message.
 */
#include "platform/TokenSealer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using tw::platform::TokenSealer;

TEST(TokenSealer, SealedTextOpensOnlyWithItsKeyAndLabel) {
  tw::testing::TempFolder folder;
  TokenSealer sealer(folder / "keys" / "token.key");
  auto sealed = sealer.Seal("token-1234567890", "cindral_access_token");
  ASSERT_TRUE(sealed) << sealed.error();
  EXPECT_EQ(sealed->find("token-1234567890"), std::string::npos);

  // The key is the user's alone, in a folder that is the user's alone.
  EXPECT_EQ(fs::status(folder / "keys").permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(folder / "keys" / "token.key").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // A second sealer on the same key file (the next run) opens it.
  TokenSealer nextRun(folder / "keys" / "token.key");
  auto opened = nextRun.Open(*sealed, "cindral_access_token");
  ASSERT_TRUE(opened) << opened.error();
  EXPECT_EQ(*opened, "token-1234567890");

  std::string flipped = *sealed;
  // Writes B where the middle character is already A, so the text is sure to change.
  flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
  TokenSealer otherKey(folder / "other" / "token.key");
  // Sealing once gives this sealer a key of its own; otherwise the last case below would fail for
  // want of a key, not because the key differs.
  ASSERT_TRUE(otherKey.Seal("x", "y"));
  for (const auto& [text, label, sealerUsed] :
       {std::tuple{*sealed, "cindral_refresh_token", &nextRun},
        std::tuple{flipped, "cindral_access_token", &nextRun},
        std::tuple{std::string("token-in-the-clear"), "cindral_access_token", &nextRun},
        std::tuple{*sealed, "cindral_access_token", &otherKey}})
    EXPECT_FALSE(sealerUsed->Open(text, label)) << text;
}

TEST(TokenSealer, NoKeyNoOpeningAndADamagedKeyIsReported) {
  tw::testing::TempFolder folder;
  TokenSealer sealer(folder / "keys" / "token.key");
  EXPECT_FALSE(sealer.Open("tw1:AAAA", "k"));
  EXPECT_FALSE(fs::exists(folder / "keys" / "token.key"));  // opening never makes a key
  // Sealing with this five-byte key file must fail, not carry on with a fresh key.
  folder.Write("keys/token.key", "short");
  TokenSealer damaged(folder / "keys" / "token.key");
  auto sealed = damaged.Seal("x", "k");
  ASSERT_FALSE(sealed);
  EXPECT_NE(sealed.error().find("damaged"), std::string::npos);
}

}  // namespace
