// The platform's advertising identifier, asked for asynchronously. On this desktop build there is
// none and tracking is off, so nothing is reported to the backend. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace tw {

struct AdvertisingIdAnswer {
  std::string identifier;
  bool trackingEnabled = false;
  std::string error;
};

class AdvertisingId {
 public:
  virtual ~AdvertisingId() = default;
  // Answers once, possibly later, on the main thread.
  virtual void Request(std::function<void(AdvertisingIdAnswer)> answer) = 0;
};

// The desktop's answer: no identifier, tracking off.
class NoAdvertisingId final : public AdvertisingId {
 public:
  void Request(std::function<void(AdvertisingIdAnswer)> answer) override {
    answer({"", false, "this device has no advertising identifier"});
  }
};

}  // namespace tw
