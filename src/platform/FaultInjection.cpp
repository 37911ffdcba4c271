/*
 * Makes chosen operations fail on demand, by two independent routes that meet in Hit: a count up
 * to the nth operation of the armed site, and a rule that fails a number of requests whose text
 * contains a fragment. The count and its settings are atomics, while the request rule's two fields
 * change together under a mutex.
 */
#include "platform/FaultInjection.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/Log.h"

namespace tw::platform {
namespace {

std::atomic<uint64_t> count{0};
std::atomic<uint64_t> armedAt{0};  // 0: not armed
std::atomic<bool> kill{false};
std::atomic<bool> fired{false};
std::atomic<FaultSite> armedSite{FaultSite::Any};
// Requests that fail by address, with how many more of each.
std::mutex requestsLock;
std::string failingRequests;
int failingTimes = 0;

bool FailsByAddress(std::string_view operation) {
  std::lock_guard lock(requestsLock);
  // An empty fragment has to be ruled out, since find would match it in every operation. With a
  // count of 2, the first two matching requests fail and the third passes on to the counted route.
  if (failingTimes <= 0 || failingRequests.empty() ||
      operation.find(failingRequests) == std::string_view::npos)
    return false;
  --failingTimes;
  return true;
}

}  // namespace

void FaultInjection::Arm(uint64_t nth, FaultKind kind, FaultSite site) {
  kill = kind == FaultKind::Kill;
  armedSite = site;
  fired = false;
  count = 0;
  // Written last, so that when starting from the disarmed state no operation on another thread can
  // fire before kind, site and count are set.
  armedAt = nth;
}

void FaultInjection::Disarm() {
  {
    std::lock_guard lock(requestsLock);
    failingRequests.clear();
    failingTimes = 0;
  }
  armedAt = 0;
  armedSite = FaultSite::Any;
  fired = false;
  count = 0;
}

uint64_t FaultInjection::Count() { return count; }
bool FaultInjection::Fired() { return fired; }

void FaultInjection::FailRequests(std::string_view fragment, int times) {
  std::lock_guard lock(requestsLock);
  failingRequests = std::string(fragment);
  failingTimes = times;
}

bool FaultInjection::Hit(FaultSite site, std::string_view operation) {
  // A request failed by address returns before the counter, so it neither shifts the nth operation
  // nor sets Fired.
  if (site == FaultSite::Request && FailsByAddress(operation)) {
    Log(LogLevel::Warning, "FAULT", "request " + std::string(operation) + " fails");
    return true;
  }
  const FaultSite counted = armedSite;
  if (counted != FaultSite::Any && counted != site) return false;
  // Counting goes on while nothing is armed, so an undisturbed run tells through Count how many
  // operations there are to aim at.
  const uint64_t n = ++count;
  const uint64_t at = armedAt;
  // Equality makes the fault fire once: armed at 3, the third operation fails and the fourth goes
  // through.
  if (at == 0 || n != at) return false;
  fired = true;
  Log(LogLevel::Warning, "FAULT",
      "operation " + std::to_string(n) + " (" + std::string(operation) + ") " +
          (kill ? "ends the process" : "fails"));
  // Ends the process without running destructors or atexit handlers, much as a crash would.
  if (kill) std::_Exit(kKilledExit);
  return true;
}

void FaultInjection::ArmFromEnvironment() {
  const char* at = std::getenv("TW_FAULT_AT");
  const char* kind = std::getenv("TW_FAULT_KIND");
  if (!at || !kind) return;
  const uint64_t nth = std::strtoull(at, nullptr, 10);
  // strtoull gives 0 for text that does not start with a number, which leaves the seam unarmed.
  if (nth == 0) return;
  Arm(nth, std::string(kind) == "kill" ? FaultKind::Kill : FaultKind::Fail);
}

}  // namespace tw::platform
