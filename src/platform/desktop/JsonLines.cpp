/*
 * Writes each record as one compact line, opening the file anew for every append.
 */
#include "platform/desktop/JsonLines.h"

#include <fstream>

#include "platform/Log.h"

namespace tw::platform::desktop {

void JsonLines::Append(nlohmann::ordered_json line) {
  nlohmann::ordered_json record;
  record["at"] = clock_.UnixMillis();
  // Keys keep the caller's order after "at"; a caller's own "at" would replace the time.
  for (auto& [key, value] : line.items()) record[key] = std::move(value);
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  out << record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  out.flush();
  if (!out) Log(LogLevel::Warning, "records", "cannot write " + file_.filename().string());
}

}  // namespace tw::platform::desktop
