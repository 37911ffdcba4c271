#include "services/Form.h"

#include <charconv>

#include "services/Json.h"
#include "services/Refusal.h"

namespace Services {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Strict: a "%" must start two hexadecimal digits, so that a damaged body is noticed rather
// than stored half-decoded.
std::optional<std::string> DecodeComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

void ReadUrlEncoded(std::string_view body, std::map<std::string, std::string>& fields) {
  while (!body.empty()) {
    const std::size_t amp = body.find('&');
    const std::string_view pair = body.substr(0, amp);
    body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
    if (pair.empty()) continue;
    const std::size_t eq = pair.find('=');
    if (eq == std::string_view::npos || eq == 0)
      throw Refusal::Unreadable(400, "Malformed form body: a field without a name or \"=\"");
    auto name = DecodeComponent(pair.substr(0, eq));
    auto value = DecodeComponent(pair.substr(eq + 1));
    if (!name || !value) throw Refusal::Unreadable(400, "Malformed form body: a bad % escape");
    fields[*name] = *value;
  }
}

void ReadJsonObject(std::string_view body, std::map<std::string, std::string>& fields) {
  std::string error;
  const auto document = ParseJson(body, error);
  if (!document) throw Refusal::Unreadable(400, "Malformed JSON body: " + error);
  if (!document->is_object())
    throw Refusal::Unreadable(400, "Malformed JSON body: not an object of fields");
  for (const auto& [name, value] : document->items()) {
    if (value.is_string()) {
      fields[name] = value.get<std::string>();
    } else if (value.is_number() || value.is_boolean()) {
      fields[name] = value.dump();
    } else if (!value.is_null()) {
      throw Refusal::Unreadable(
          400, "Malformed JSON body: field \"" + name + "\" is not a text, a number or a boolean");
    }
  }
}

}  // namespace

std::optional<std::int64_t> ParseInteger(const std::string& text, std::int64_t min,
                                         std::int64_t max) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max)
    return std::nullopt;
  return value;
}

Form Form::Read(const httplib::Request& request) {
  Form form;
  if (request.method == "GET" || request.method == "HEAD") {
    for (const auto& [name, value] : request.params) form.fields_[name] = value;
    return form;
  }
  const std::string type = request.get_header_value("Content-Type");
  if (request.is_multipart_form_data()) {
    for (const auto& [name, part] : request.files) {
      if (part.filename.empty())
        form.fields_[name] = part.content;
      else
        form.files_[name] = part.content;
    }
  } else if (type.rfind("application/x-www-form-urlencoded", 0) == 0) {
    ReadUrlEncoded(request.body, form.fields_);
  } else if (type.rfind("application/json", 0) == 0) {
    ReadJsonObject(request.body, form.fields_);
  } else if (!request.body.empty()) {
    throw Refusal::Unreadable(400, "Unsupported body type \"" + type +
                                       "\": send a URL-encoded form, a multipart form or JSON");
  }
  return form;
}

std::optional<std::string> Form::Get(const std::string& name) const {
  const auto it = fields_.find(name);
  if (it == fields_.end()) return std::nullopt;
  return it->second;
}

std::string Form::Get(const std::string& name, const std::string& fallback) const {
  return Get(name).value_or(fallback);
}

std::string Form::Required(const std::string& name) const {
  auto value = Get(name);
  if (!value || value->empty()) throw Refusal::BadField("Missing field \"" + name + "\"");
  return *value;
}

std::int64_t Form::RequiredInteger(const std::string& name, std::int64_t min,
                                   std::int64_t max) const {
  const auto value = ParseInteger(Required(name), min, max);
  if (!value)
    throw Refusal::BadField("Field \"" + name + "\" must be a whole number from " +
                            std::to_string(min) + " to " + std::to_string(max));
  return *value;
}

std::int64_t Form::Integer(const std::string& name, std::int64_t fallback, std::int64_t min,
                           std::int64_t max) const {
  const auto text = Get(name);
  if (!text || text->empty()) return fallback;
  return RequiredInteger(name, min, max);
}

const std::string& Form::RequiredFile(const std::string& name) const {
  const auto it = files_.find(name);
  if (it == files_.end()) throw Refusal::BadField("Missing file part \"" + name + "\"");
  return it->second;
}

}  // namespace Services
