/*
 * Tests the parsing of locale names, then which environment variable or override decides the
 * locale.
 */
#include "platform/Locale.h"

#include <gtest/gtest.h>

#include "platform/desktop/EnvironmentLocale.h"

namespace tw::platform {
namespace {

// Encoding and modifier are dropped, case is normalised and a hyphen works like an underscore. A
// bad country is dropped alone, so fr_FRA keeps fr; a bad language gives plain en.
TEST(Locale, ParsesLocaleNames) {
  const std::pair<const char*, LocaleParts> table[] = {
      {"fr_FR.UTF-8", {"fr", "FR"}},
      {"pt_BR", {"pt", "BR"}},
      {"de_AT@euro", {"de", "AT"}},
      {"sr_RS.UTF-8@latin", {"sr", "RS"}},
      {"es", {"es", ""}},
      {"ja-JP", {"ja", "JP"}},
      {"EN_us", {"en", "US"}},
      {"ast_ES", {"ast", "ES"}},
      {"C", {"en", ""}},
      {"C.UTF-8", {"en", ""}},
      {"POSIX", {"en", ""}},
      {"", {"en", ""}},
      {"x", {"en", ""}},
      {"fr_FRA", {"fr", ""}},
      {"12_34", {"en", ""}},
  };
  for (const auto& [name, parts] : table) EXPECT_EQ(ParseLocaleName(name), parts) << name;
}

TEST(Locale, EnvironmentOrderAndOverrides) {
  ::setenv("LANG", "de_DE.UTF-8", 1);
  ::setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
  ::setenv("LC_ALL", "", 1);  // empty counts as unset
  // LANG is set too, so this shows LC_MESSAGES winning over it.
  desktop::EnvironmentLocale fromMessages(std::nullopt, std::nullopt);
  EXPECT_EQ(fromMessages.Language(), "it");
  EXPECT_EQ(fromMessages.Country(), "IT");

  ::setenv("LC_ALL", "ru_RU.UTF-8", 1);
  // Overrides beat LC_ALL and get the same case treatment: FR becomes fr, us becomes US.
  desktop::EnvironmentLocale overridden(std::string("FR"), std::string("us"));
  EXPECT_EQ(overridden.Language(), "fr");
  EXPECT_EQ(overridden.Country(), "US");
  desktop::EnvironmentLocale fromAll(std::nullopt, std::nullopt);
  EXPECT_EQ(fromAll.Language(), "ru");
}

}  // namespace
}  // namespace tw::platform
