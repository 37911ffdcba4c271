/*
 * Passes each navigation call on to whichever event system is current at that moment, and drops it
 * when there is none or its input is disabled.
 */
#include "engine/host/UiNavigation.h"

#include "engine/ui/EventSystem.h"

namespace tw::engine {

// Looked up on every call, so no pointer to an old event system is kept between moves.
void UiNavigation::Navigate(NavDirection direction) {
  EventSystem* es = EventSystem::current();
  if (!es || !es->inputEnabled) return;
  switch (direction) {
    case NavDirection::Up:
      es->Navigate(MoveDirection::Up);
      break;
    case NavDirection::Down:
      es->Navigate(MoveDirection::Down);
      break;
    case NavDirection::Left:
      es->Navigate(MoveDirection::Left);
      break;
    case NavDirection::Right:
      es->Navigate(MoveDirection::Right);
      break;
  }
}

void UiNavigation::Submit() {
  if (EventSystem* es = EventSystem::current(); es && es->inputEnabled) es->Submit();
}

void UiNavigation::Cancel() {
  if (EventSystem* es = EventSystem::current(); es && es->inputEnabled) es->Cancel();
}

}  // namespace tw::engine
