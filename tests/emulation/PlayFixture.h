// What play tests stand on: the fake device with a real data folder in a fresh temporary folder,
// the packaged configuration of this build, the cartridge, and the real core library.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/DataFolder.h"
#include "utility/FakeDevice.h"

namespace tw::test {

class TempDataFolder final : public platform::DataFolder {
 public:
  TempDataFolder() {
    std::random_device seed;
    root_ = std::filesystem::temp_directory_path() /
            ("tw-play-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(root_);
  }
  ~TempDataFolder() override {
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }
  const std::filesystem::path& Root() const override { return root_; }
  platform::Status LockSingleInstance() override { return {}; }

 private:
  std::filesystem::path root_;
};

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::filesystem::path AssetsFolder() {
  const char* assets = std::getenv("TW_ASSETS");
  return assets ? assets : "assets";
}

// A device whose data folder is a fresh temporary folder and whose resources are this build's
// mapping files and cartridge.
class PlayDevice {
 public:
  PlayDevice() {
    auto folder = std::make_unique<TempDataFolder>();
    data = folder.get();
    fake.device().dataFolder = std::move(folder);
    for (const char* name : {"Configs/button_mapping.json", "Configs/controller_mapping.json"})
      fake.resources->files[name] = ReadText(AssetsFolder() / name);
    fake.resources->files["ROMs/R_EN"] = ReadText(AssetsFolder() / "ROMs/R_EN");
#ifdef TW_CORE_LIBRARY_PATH
    setenv("TW_CORE_LIBRARY", TW_CORE_LIBRARY_PATH, 1);
#endif
  }
  [[nodiscard]] std::filesystem::path Root() const { return data->Root(); }

  FakeDevice fake;
  TempDataFolder* data;
};

}  // namespace tw::test
