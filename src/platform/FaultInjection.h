// A seam in the platform's file and HTTPS layers for tests of what survives a failure. Every
// whole-file write, read, link and removal and every HTTPS request counts as one operation; a
// test can arm the Nth one to fail, as a full disk or a dropped connection would, or to end the
// process on the spot, as a crash would. Unarmed, it only counts. Any thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace tw::platform {

enum class FaultKind { Fail, Kill };
// Which operations count: file steps, HTTPS requests, or both.
enum class FaultSite { Any, File, Request };

class FaultInjection {
 public:
  // The exit status of a process ended by an armed kill.
  static constexpr int kKilledExit = 77;

  // Arms the `nth` operation of `site` from now (1 is the next one) and restarts the count.
  static void Arm(uint64_t nth, FaultKind kind, FaultSite site = FaultSite::Any);
  // Only counts from now on.
  static void Disarm();
  // Operations of the armed site (of any site when disarmed) since the last Arm or Disarm.
  [[nodiscard]] static uint64_t Count();
  // True once the armed operation has been reached.
  [[nodiscard]] static bool Fired();
  // Called by the layers just before an operation: true when this one must fail. An armed kill
  // ends the process here, without unwinding or flushing anything.
  [[nodiscard]] static bool Hit(FaultSite site, std::string_view operation);
  // Fails the next `times` requests whose address contains `fragment`, as a dropped connection
  // would, apart from the armed count; Disarm forgets them.
  static void FailRequests(std::string_view fragment, int times = 1);
  // Arms from TW_FAULT_AT (the N) and TW_FAULT_KIND ("fail" or "kill"), when both are set;
  // every site counts.
  static void ArmFromEnvironment();
};

}  // namespace tw::platform
