// TestCell: one row of the backend test panel's cell list: id, hours, stored flag, date, file
// address and checksum. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Text.h"

namespace tw {

class TestCell : public engine::Component {
 public:
  engine::Ref<engine::Text> id, hours, synched, dateUpdated, url, checksum;

  void Setup(const std::string& cellId, int32_t hoursPlayed, bool savedToStorage,
             const std::string& date, const std::string& fileUrl, const std::string& sum);
};

}  // namespace tw
