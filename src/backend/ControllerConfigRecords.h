// The controller-configuration record of the backend and the reply of its upload. Plain records;
// main thread only.
#pragma once

#include <string>

#include "backend/JsonFields.h"

namespace tw {

// Holds two records with the same five string fields, each filled from a JSON object by its own
// Read overload through backend_json::Field.
struct CloudControllerConfigResult {
  std::string _id;
  std::string gameDataId;
  std::string userId;
  std::string status;
  std::string fileUrl;
};

struct CloudControllerConfigUploadResult {
  std::string _id;
  std::string gameDataId;
  std::string userId;
  std::string fileUrl;
  std::string status;
};

inline void Read(const backend_json::Json& j, CloudControllerConfigResult& r) {
  using backend_json::Field;
  Field(j, "_id", r._id);
  Field(j, "gameDataId", r.gameDataId);
  Field(j, "userId", r.userId);
  Field(j, "status", r.status);
  Field(j, "fileUrl", r.fileUrl);
}
// This overload reads the same five keys as the one above; with two separate types, a key added to
// one reply leaves the other untouched.
inline void Read(const backend_json::Json& j, CloudControllerConfigUploadResult& r) {
  using backend_json::Field;
  Field(j, "_id", r._id);
  Field(j, "gameDataId", r.gameDataId);
  Field(j, "userId", r.userId);
  Field(j, "fileUrl", r.fileUrl);
  Field(j, "status", r.status);
}

}  // namespace tw
