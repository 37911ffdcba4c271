// The kind of game being started or played, and where the rate-the-app prompt may appear.
#pragma once

namespace tw {

enum class PlayingMode { None = 0, Single = 1, Multiplayer_Local = 2, Multiplayer_Online = 3 };
enum class RateUsPlacement { MainMenu = 0, CloudSave = 1 };

}  // namespace tw
