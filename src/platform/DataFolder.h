// The app's private data folder: saves, settings, downloads. Main thread only.
#pragma once

#include <filesystem>

#include "platform/Result.h"

namespace tw::platform {

class DataFolder {
 public:
  virtual ~DataFolder() = default;

  // Exists once the DataFolder has been made.
  virtual const std::filesystem::path& Root() const = 0;

  // Claims the folder for this process until the DataFolder is destroyed, so that two copies of
  // the app never write the same saves. Fails when another process holds it.
  virtual Status LockSingleInstance() = 0;
};

}  // namespace tw::platform
