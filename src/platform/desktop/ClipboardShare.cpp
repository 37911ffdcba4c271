/*
 * Puts the text, followed by the file's path on its own line if there is one, on SDL's clipboard.
 */
#include "platform/desktop/ClipboardShare.h"

#include <SDL.h>

#include <fmt/format.h>

namespace tw::platform::desktop {

Status ClipboardShare::ShareText(std::string_view text,
                                 const std::optional<std::filesystem::path>& file) {
  // Stored before the checks, so last_ holds the text even when copying fails.
  last_ = file ? fmt::format("{}\n{}", text, file->string()) : std::string(text);
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return Fail("no clipboard: the window is not open");
  if (SDL_SetClipboardText(last_.c_str()) != 0)
    return Fail(fmt::format("cannot copy to the clipboard: {}", SDL_GetError()));
  return {};
}

}  // namespace tw::platform::desktop
