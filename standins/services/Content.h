// The documents the server hands out unchanged (remote configuration, controller presets, the
// legal index, the country-regulation table, the latest news item): files in DATA/content/,
// written with defaults on first start and read at each request, so that a tester can edit
// them while the server runs. Request threads call it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Services {

class Content {
 public:
  static constexpr const char* kGameConfig = "config.txt";
  static constexpr const char* kControllerMapping = "controller_mapping.txt";
  static constexpr const char* kLegalIndex = "legal-index.json";
  static constexpr const char* kCountryRegulation = "country_regulation.json";
  static constexpr const char* kLatestArticle = "latest-article.json";

  explicit Content(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Writes every missing document with its default. Empty on success, else why not.
  [[nodiscard]] std::string WriteMissingDefaults(const std::string& productName) const;
  // The document's text, nothing when it is missing or too large.
  [[nodiscard]] std::optional<std::string> Read(const std::string& name) const;
  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace Services
