// Sharing on the desktop: the text, and the file's path on a line of its own, go to the
// clipboard. Without a video subsystem there is no clipboard; the text is still kept for tests
// and `drive`. Main thread only.
#pragma once

#include <string>

#include "platform/Share.h"

namespace tw::platform::desktop {

class ClipboardShare final : public Share {
 public:
  Status ShareText(std::string_view text,
                   const std::optional<std::filesystem::path>& file) override;
  const std::string& LastShared() const { return last_; }

 private:
  std::string last_;
};

}  // namespace tw::platform::desktop
