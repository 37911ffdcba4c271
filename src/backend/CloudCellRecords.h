// The first version's cloud records: the game-data record per player and game, its cells, and
// the reply of an upload. Plain records; main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/JsonFields.h"

namespace tw {

// Declares plain records for cloud data and gives each a Read overload that fills it from the
// named members of a JSON object through backend_json::Field. The two collections keep their rows
// under the member "datas", so their overloads hand the whole vector to Field in one call. The key
// strings are the contract with the JSON; the matching C++ names are only a convention.
struct CloudGameDataResult {
  std::string _id;
  std::string gameId;
  std::string userId;
  std::string status;
};

struct CloudGameDataCollection {
  std::vector<CloudGameDataResult> datas;
};

struct CloudCellDataResult {
  std::string _id;
  std::string gameDataId;
  std::string datePlayUpdate;
  std::string fileUrl;
  std::string checkSum;
  // The number and the flag below need initialisers, since a default-initialised record would
  // otherwise hold indeterminate values there; the strings start empty by themselves.
  int32_t hoursNumber = 0;
  std::string platformOS;
  std::string status;
  bool flagSaveAmazonS3 = false;
};

struct CloudCellCollection {
  std::vector<CloudCellDataResult> datas;
};

struct CloudCellUploadResult {
  std::string datePlayUpdate;
  std::string fileUrl;
  std::string cellName;
  std::string id;
};

inline void Read(const backend_json::Json& j, CloudGameDataResult& r) {
  using backend_json::Field;
  Field(j, "_id", r._id);
  Field(j, "gameId", r.gameId);
  Field(j, "userId", r.userId);
  Field(j, "status", r.status);
}
inline void Read(const backend_json::Json& j, CloudGameDataCollection& r) {
  backend_json::Field(j, "datas", r.datas);
}
inline void Read(const backend_json::Json& j, CloudCellDataResult& r) {
  using backend_json::Field;
  Field(j, "_id", r._id);
  Field(j, "gameDataId", r.gameDataId);
  Field(j, "datePlayUpdate", r.datePlayUpdate);
  Field(j, "fileUrl", r.fileUrl);
  Field(j, "checkSum", r.checkSum);
  Field(j, "hoursNumber", r.hoursNumber);
  Field(j, "platformOS", r.platformOS);
  Field(j, "status", r.status);
  Field(j, "flagSaveAmazonS3", r.flagSaveAmazonS3);
}
inline void Read(const backend_json::Json& j, CloudCellCollection& r) {
  backend_json::Field(j, "datas", r.datas);
}
// The identifier comes from "id" here, not from "_id" as in the game-data and cell records, so the
// keys are not interchangeable.
inline void Read(const backend_json::Json& j, CloudCellUploadResult& r) {
  using backend_json::Field;
  Field(j, "datePlayUpdate", r.datePlayUpdate);
  Field(j, "fileUrl", r.fileUrl);
  Field(j, "cellName", r.cellName);
  Field(j, "id", r.id);
}

}  // namespace tw
