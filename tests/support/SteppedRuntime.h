// A runtime on a clock that the test steps: frames advance time only when told to.
#pragma once

#include <memory>

#include "engine/core/Runtime.h"

namespace tw::test {

class SteppedRuntime {
 public:
  SteppedRuntime() : runtime_(std::make_unique<engine::Runtime>([this] { return now_; })) {}

  engine::Runtime& operator*() { return *runtime_; }
  engine::Runtime* operator->() { return runtime_.get(); }

  // Runs one frame that lasts `seconds`.
  void Frame(double seconds = 1.0 / 60) {
    now_ += seconds;
    runtime_->RunFrame();
  }
  // Runs frames of 1/60 s until `seconds` have passed.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Frame();
  }

 private:
  double now_ = 0;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace tw::test
