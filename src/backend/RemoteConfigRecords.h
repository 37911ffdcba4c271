// Records of the requests that need no signed-in player: the remote game configuration, the
// forced-update answer and the mailing-list service's replies. Plain records; main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/JsonFields.h"

namespace tw {

struct Region {
  std::string country;
  std::string age;
  std::string upper;
  std::string lower;
};

struct Config {
  std::string uselocalname;
  std::string name;
  std::string enableadvancedcontrolsetting;
};

struct RegionList {
  std::vector<Region> RESPONSE;
  Config configuration;
};

struct ForceUpdateResponse {
  bool supported = false;
  std::string downloadUrl;
  int32_t version = 0;
  // "supported" was there as a boolean: without it the reply answers nothing.
  bool answered = false;
};

// A member record of the mailing list; only `status` is used.
struct MailChimpResultOK {
  std::string id;
  std::string email_address;
  std::string unique_email_id;
  std::string email_type;
  std::string status;
  std::string merge_fields;
  std::string source;
  std::string tags_count;
  std::string tags;
  std::string list_id;
  std::string _links;
};

// A problem record of the mailing list; `title` and `detail` are used.
struct MailChimpResult {
  std::string type;
  std::string title;
  std::string status;
  std::string detail;
  std::string instance;
};

inline void Read(const backend_json::Json& j, Region& r) {
  using backend_json::Field;
  Field(j, "country", r.country);
  Field(j, "age", r.age);
  Field(j, "upper", r.upper);
  Field(j, "lower", r.lower);
}
inline void Read(const backend_json::Json& j, Config& r) {
  using backend_json::Field;
  Field(j, "uselocalname", r.uselocalname);
  Field(j, "name", r.name);
  Field(j, "enableadvancedcontrolsetting", r.enableadvancedcontrolsetting);
}
inline void Read(const backend_json::Json& j, RegionList& r) {
  backend_json::Field(j, "RESPONSE", r.RESPONSE);
  backend_json::Field(j, "configuration", r.configuration);
}
inline void Read(const backend_json::Json& j, ForceUpdateResponse& r) {
  using backend_json::Field;
  Field(j, "supported", r.supported);
  const auto answer = j.find("supported");
  r.answered = answer != j.end() && answer->is_boolean();
  Field(j, "downloadUrl", r.downloadUrl);
  Field(j, "version", r.version);
}
// Every member is read as text, whatever its JSON type.
inline void Read(const backend_json::Json& j, MailChimpResultOK& r) {
  auto text = [&j](const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end())
      out = it->is_string() ? it->get<std::string>() : it->dump();
  };
  text("id", r.id);
  text("email_address", r.email_address);
  text("unique_email_id", r.unique_email_id);
  text("email_type", r.email_type);
  text("status", r.status);
  text("merge_fields", r.merge_fields);
  text("source", r.source);
  text("tags_count", r.tags_count);
  text("tags", r.tags);
  text("list_id", r.list_id);
  text("_links", r._links);
}
inline void Read(const backend_json::Json& j, MailChimpResult& r) {
  auto text = [&j](const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end())
      out = it->is_string() ? it->get<std::string>() : it->dump();
  };
  text("type", r.type);
  text("title", r.title);
  text("status", r.status);
  text("detail", r.detail);
  text("instance", r.instance);
}

}  // namespace tw
