// A core whose pad can switch between three and six buttons. Main thread only.
#pragma once

namespace tw {

class ISixButtonControll {
 public:
  virtual ~ISixButtonControll() = default;
  virtual void EnableSixButtonControll(bool enable) = 0;
};

}  // namespace tw
