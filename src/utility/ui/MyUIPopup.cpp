/*
 * Places a popup through the shared base and, on exit, only clears its loaded flag.
 */
#include "utility/ui/MyUIPopup.h"

namespace Utility {

MyUIPopup::MyUIPopup(EPopupID id, std::string templateName)
    : MyUIBase(std::move(templateName)), mID(id) {}

void MyUIPopup::OnUIInit() { PlaceInstance(true, true); }

void MyUIPopup::OnUIExit() { SetIsLoaded(false); }

}  // namespace Utility
