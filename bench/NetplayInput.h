// Online play on loopback: the local relay at its shipped pace, this player with the real core
// on the online emulation updater, the other player a bare client that only logs in and is
// ready. Measures how many frames pass from sendInput until the frame that applies the input.
#pragma once

#include <optional>

namespace tw::bench {

// The 99th percentile over `samples` input changes; none when the session did not start.
[[nodiscard]] std::optional<int> MeasureNetplayInputFrames(const char* corePath,
                                                           const char* cartridge, int samples);

}  // namespace tw::bench
