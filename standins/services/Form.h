// The fields of a request, read once at the edge: the query of a GET, or the body of a POST as
// a URL-encoded form, a multipart form or a JSON object. A body that is not what its content
// type says is refused with HTTP 400. Request threads call it.
#pragma once

#include <httplib.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Services {

class Form {
 public:
  // Throws Refusal::Unreadable(400) for a malformed body.
  [[nodiscard]] static Form Read(const httplib::Request& request);

  [[nodiscard]] std::optional<std::string> Get(const std::string& name) const;
  [[nodiscard]] std::string Get(const std::string& name, const std::string& fallback) const;
  // Throw Refusal::BadField when the field is missing, empty or out of range.
  [[nodiscard]] std::string Required(const std::string& name) const;
  [[nodiscard]] std::int64_t RequiredInteger(const std::string& name, std::int64_t min,
                                             std::int64_t max) const;
  [[nodiscard]] std::int64_t Integer(const std::string& name, std::int64_t fallback,
                                     std::int64_t min, std::int64_t max) const;
  // The bytes of a file part; throws Refusal::BadField when there is none.
  [[nodiscard]] const std::string& RequiredFile(const std::string& name) const;

 private:
  std::map<std::string, std::string> fields_;
  std::map<std::string, std::string> files_;
};

// A decimal integer in [min, max], nothing otherwise.
[[nodiscard]] std::optional<std::int64_t> ParseInteger(const std::string& text, std::int64_t min,
                                                       std::int64_t max);

}  // namespace Services
