// A seam in the platform's file and HTTPS layers for tests of what survives a failure. Every
// whole-file write, read, link and removal and every HTTPS request counts as one operation; a
// test can arm the Nth one to fail, as a full disk or a dropped connection would, or to end the
// process on the spot, as a crash would. Unarmed, it only counts. Any thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace tw::platform {

enum class FaultKind { Fail, Kill };

class FaultInjection {
 public:
  // The exit status of a process ended by an armed kill.
  static constexpr int kKilledExit = 77;

  // Arms the `nth` operation from now (1 is the next one) and restarts the count.
  static void Arm(uint64_t nth, FaultKind kind);
  // Only counts from now on.
  static void Disarm();
  // Operations since the last Arm or Disarm.
  [[nodiscard]] static uint64_t Count();
  // True once the armed operation has been reached.
  [[nodiscard]] static bool Fired();
  // Called by the layers just before an operation: true when this one must fail. An armed kill
  // ends the process here, without unwinding or flushing anything.
  [[nodiscard]] static bool Hit(std::string_view operation);
  // Arms from TW_FAULT_AT (the N) and TW_FAULT_KIND ("fail" or "kill"), when both are set.
  static void ArmFromEnvironment();
};

}  // namespace tw::platform
