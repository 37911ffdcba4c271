// Links and sharing as the player meets them: the device opens the link or takes the text, and a
// short notice says what happened where nothing else on screen would (no browser to open a page,
// a text that went to the clipboard). Main thread only.
#pragma once

#include <string_view>

namespace tw {

// True when the device took the link; otherwise the player is told it could not be opened.
bool OpenLinkForPlayer(std::string_view link);
// True when the text was shared (copied to the clipboard on the desktop); the player is told
// either way.
bool ShareForPlayer(std::string_view text);
// A notice with one button, its text the localised `key`.
void ShowPlayerNotice(std::string_view key);

}  // namespace tw
