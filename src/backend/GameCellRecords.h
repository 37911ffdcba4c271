// The second version's cloud records: a cell as the list gives it, with its download address, and
// as the create, update and delete replies give it. Plain records; main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/JsonFields.h"

namespace tw {

struct GameCellDownloadDTO {
  std::string gameCellId;
  std::string dateUpdate;  // "dd/MM/yyyy HH:mm:ss", UTC
  std::string checksum;
  std::string url;
  std::string lang;
  std::string cheat;
  std::string category;
};

struct GameCellDownloadDTOCollection {
  std::vector<GameCellDownloadDTO> data;
};

struct GameCellDTO {
  std::string checksum;
  std::string dateCreate;
  std::string dateUpdate;
  std::string gameCellId;
  int32_t hoursNumber = 0;
  std::string platformOS;
  std::string status;
  std::string lang;
  std::string cheat;
  std::string category;
};

inline void Read(const backend_json::Json& j, GameCellDownloadDTO& r) {
  using backend_json::Field;
  Field(j, "gameCellId", r.gameCellId);
  Field(j, "dateUpdate", r.dateUpdate);
  Field(j, "checksum", r.checksum);
  Field(j, "url", r.url);
  Field(j, "lang", r.lang);
  Field(j, "cheat", r.cheat);
  Field(j, "category", r.category);
}
inline void Read(const backend_json::Json& j, GameCellDownloadDTOCollection& r) {
  backend_json::Field(j, "data", r.data);
}
inline void Read(const backend_json::Json& j, GameCellDTO& r) {
  using backend_json::Field;
  Field(j, "checksum", r.checksum);
  Field(j, "dateCreate", r.dateCreate);
  Field(j, "dateUpdate", r.dateUpdate);
  Field(j, "gameCellId", r.gameCellId);
  Field(j, "hoursNumber", r.hoursNumber);
  Field(j, "platformOS", r.platformOS);
  Field(j, "status", r.status);
  Field(j, "lang", r.lang);
  Field(j, "cheat", r.cheat);
  Field(j, "category", r.category);
}

}  // namespace tw
