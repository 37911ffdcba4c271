/*
 * Issues six debug shapes on each enter, in pairs of lines, circles and arcs. The second line
 * passes a float of 50 before its colour and so picks the overload with five parameters.
 */
#include "utility/demo/TestDrawPanel.h"

#include "utility/MyUtilities.h"

namespace Utility {

void TestDrawPanel::OnUIEnter() {
  MyUIPanel::OnUIEnter();
  using C = tw::engine::Color;
  constexpr float kKeep = 100;
  MyUtilities::DrawDebugLine({-75, 25, 100}, {0, 25, 100}, C{255, 0, 0, 255}, kKeep);
  MyUtilities::DrawDebugLine({-75, 20, 100}, {1, 0, 0}, 50, C{191, 0, 0, 255}, kKeep);
  MyUtilities::DrawDebugCircle({0, 5, 100}, {0, 0, 1}, 10, C{0, 255, 0, 255}, kKeep);
  MyUtilities::DrawDebugCircle({0, 5, 100}, {0, 1, 0}, 10, C{0, 191, 0, 255}, kKeep);
  MyUtilities::DrawDebugArc({0, -40, 100}, {0, 1, 0}, {0, 0, 1}, 20, 60, C{0, 0, 255, 255}, kKeep);
  MyUtilities::DrawDebugArc({0, -35, 100}, {0, 1, 0}, {0, 0, 1}, 10, 60, C{0, 0, 191, 255}, kKeep);
}

}  // namespace Utility
