// A point or direction in three dimensions, as the library's text conversions and debug drawing
// take it. A plain value; any thread may use it.
#pragma once

namespace Utility {

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;
  constexpr bool operator==(const Vector3&) const = default;
};

}  // namespace Utility
