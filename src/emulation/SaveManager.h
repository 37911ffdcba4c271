// SaveManager: the second, older slot store: three slots under the persistent data folder +
// "/save/ombrisk/", a screenshot beside each slot file, and its slot table in the settings under
// "slots_key" (the three paths joined by line feeds). The session driver hands itself over when
// it wakes; only the cloud save manager saves and deletes through it. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/draw/Texture.h"
#include "frame/CindralSingleton.h"

namespace tw {

class CindralManager;

class SaveManager : public CindralSingleton<SaveManager> {
 public:
  static constexpr const char* slots_key = "slots_key";
  static constexpr int MAX_SLOT = 3;
  static constexpr int WIDTH = 320;
  static constexpr int HEIGHT = 240;
  using SaveStateCompleted = std::function<void(bool status)>;

  engine::Ref<CindralManager> cindralManager;

  [[nodiscard]] int LastSaveSlot() const { return _lastSaveSlot; }
  [[nodiscard]] const std::string& LoadFilePath() const { return _loadFilePath; }
  void SetLoadFilePath(std::string path) { _loadFilePath = std::move(path); }
  [[nodiscard]] const std::array<std::string, MAX_SLOT>& SlotFilePaths() const {
    return _slotFilePaths;
  }

  void LoadFilePathFromPref();
  void SaveFilePathToPref();
  // Every recorded file that no longer exists is forgotten.
  void CheckSlots();
  [[nodiscard]] int NumberOfSaves();
  [[nodiscard]] int FilepathToSlot(const std::string& path) const;
  // Records `path` as the slot's file (the cloud save manager's downloads); not written to the
  // settings until SaveFilePathToPref.
  void SetSlotFilePath(int slot, std::string path);
  [[nodiscard]] bool DeleteSlot(int slot);
  [[nodiscard]] bool SaveScreenshot(const std::string& path);
  // Writes the running game's state into the slot. The old save stays until the new one is
  // whole; a failed write is reported through `callback` and through the result, and changes
  // nothing.
  bool SaveSlot(int slot, const SaveStateCompleted& callback);

 protected:
  void Start() override;

 private:
  int _lastSaveSlot = 0;
  std::string _loadFilePath;
  std::array<std::string, MAX_SLOT> _slotFilePaths;
  std::vector<uint8_t> tempData = std::vector<uint8_t>(size_t{WIDTH} * HEIGHT * 3);
  std::shared_ptr<engine::Texture> tempTexture;
};

}  // namespace tw
