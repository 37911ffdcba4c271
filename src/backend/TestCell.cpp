/*
 * Writes one cell's values into the row's six labels, each behind a fixed prefix.
 */
#include "backend/TestCell.h"

namespace tw {

void TestCell::Setup(const std::string& cellId, int32_t hoursPlayed, bool savedToStorage,
                     const std::string& date, const std::string& fileUrl, const std::string& sum) {
  // A label that is not set is skipped, so a row built with fewer labels still fills the others.
  auto set = [](engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetPlainText(text);
  };
  set(id, "ID: " + cellId);
  set(hours, "Hours: " + std::to_string(hoursPlayed));
  set(synched, std::string("IsSynched: ") + (savedToStorage ? "True" : "False"));
  set(dateUpdated, "DateUpdated: " + date);
  set(url, "URL: " + fileUrl);
  set(checksum, "CKS: " + sum);
}

}  // namespace tw
