// Two enumerations kept beside GameManager: the rows of the settings list and the push topics.
#pragma once

namespace tw {

struct EnumCollection {
  enum class SettingsType {
    GameCenter = 0,
    GooglePlus = 1,
    Invite = 2,
    CloudSave = 3,
    ChangeAge = 5,
    ZarnShop = 6,
    Music = 7,
    GraphicFilter = 8,
    GraphicSetting = 9,
    ControlSettings = 10,
    GameVersion = 11,
    Notification = 12,
    Information = 13,
    SendMessage = 14,
    DeleteAllData = 15,
    InterestBasedAds = 16
  };
  enum class SubscribedTopic { Under_13 = 0, Equal_Or_Greater_Than_13 = 1, App_Version = 4 };
};

}  // namespace tw
