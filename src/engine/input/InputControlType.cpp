/*
 * Maps control types to their names and back through one constant table, which is the only data
 * here. Lookup by type is a binary search and relies on the table's ascending order; lookup by
 * name walks the table from the front. Checking a stored number goes through the name lookup, so a
 * number counts as valid exactly when the table has a row for it. Nothing is allocated or changed
 * at run time, and the functions may be called in any order.
 */
#include "engine/input/InputControlType.h"

#include <algorithm>
#include <array>

namespace tw::engine {

namespace {
// Rows must stay in ascending number order, as ControlTypeName searches by halves and a misplaced
// row could make types unfindable. A new type needs its enum value, its row here at the right
// place and a larger array size. Too small a size does not compile; too large a one compiles but
// fills the tail with None rows that have empty names, which breaks the order. The numbers have
// gaps (30 is followed by 100), so a row's index is not its type's number.
constexpr std::array<ControlTypeEntry, 122> kTypes{{
    {InputControlType::None, "None"},
    {InputControlType::LeftStickUp, "LeftStickUp"},
    {InputControlType::LeftStickDown, "LeftStickDown"},
    {InputControlType::LeftStickLeft, "LeftStickLeft"},
    {InputControlType::LeftStickRight, "LeftStickRight"},
    {InputControlType::LeftStickButton, "LeftStickButton"},
    {InputControlType::RightStickUp, "RightStickUp"},
    {InputControlType::RightStickDown, "RightStickDown"},
    {InputControlType::RightStickLeft, "RightStickLeft"},
    {InputControlType::RightStickRight, "RightStickRight"},
    {InputControlType::RightStickButton, "RightStickButton"},
    {InputControlType::DPadUp, "DPadUp"},
    {InputControlType::DPadDown, "DPadDown"},
    {InputControlType::DPadLeft, "DPadLeft"},
    {InputControlType::DPadRight, "DPadRight"},
    {InputControlType::LeftTrigger, "LeftTrigger"},
    {InputControlType::RightTrigger, "RightTrigger"},
    {InputControlType::LeftBumper, "LeftBumper"},
    {InputControlType::RightBumper, "RightBumper"},
    {InputControlType::Action1, "Action1"},
    {InputControlType::Action2, "Action2"},
    {InputControlType::Action3, "Action3"},
    {InputControlType::Action4, "Action4"},
    {InputControlType::Action5, "Action5"},
    {InputControlType::Action6, "Action6"},
    {InputControlType::Action7, "Action7"},
    {InputControlType::Action8, "Action8"},
    {InputControlType::Action9, "Action9"},
    {InputControlType::Action10, "Action10"},
    {InputControlType::Action11, "Action11"},
    {InputControlType::Action12, "Action12"},
    {InputControlType::Back, "Back"},
    {InputControlType::Start, "Start"},
    {InputControlType::Select, "Select"},
    {InputControlType::System, "System"},
    {InputControlType::Options, "Options"},
    {InputControlType::Pause, "Pause"},
    {InputControlType::Menu, "Menu"},
    {InputControlType::Share, "Share"},
    {InputControlType::Home, "Home"},
    {InputControlType::View, "View"},
    {InputControlType::Power, "Power"},
    {InputControlType::Capture, "Capture"},
    {InputControlType::Assistant, "Assistant"},
    {InputControlType::Plus, "Plus"},
    {InputControlType::Minus, "Minus"},
    {InputControlType::PedalLeft, "PedalLeft"},
    {InputControlType::PedalRight, "PedalRight"},
    {InputControlType::PedalMiddle, "PedalMiddle"},
    {InputControlType::GearUp, "GearUp"},
    {InputControlType::GearDown, "GearDown"},
    {InputControlType::Pitch, "Pitch"},
    {InputControlType::Roll, "Roll"},
    {InputControlType::Yaw, "Yaw"},
    {InputControlType::ThrottleUp, "ThrottleUp"},
    {InputControlType::ThrottleDown, "ThrottleDown"},
    {InputControlType::ThrottleLeft, "ThrottleLeft"},
    {InputControlType::ThrottleRight, "ThrottleRight"},
    {InputControlType::POVUp, "POVUp"},
    {InputControlType::POVDown, "POVDown"},
    {InputControlType::POVLeft, "POVLeft"},
    {InputControlType::POVRight, "POVRight"},
    {InputControlType::TiltX, "TiltX"},
    {InputControlType::TiltY, "TiltY"},
    {InputControlType::TiltZ, "TiltZ"},
    {InputControlType::ScrollWheel, "ScrollWheel"},
    {InputControlType::TouchPadTap, "TouchPadTap"},
    {InputControlType::TouchPadButton, "TouchPadButton"},
    {InputControlType::TouchPadXAxis, "TouchPadXAxis"},
    {InputControlType::TouchPadYAxis, "TouchPadYAxis"},
    {InputControlType::LeftSL, "LeftSL"},
    {InputControlType::LeftSR, "LeftSR"},
    {InputControlType::RightSL, "RightSL"},
    {InputControlType::RightSR, "RightSR"},
    {InputControlType::Command, "Command"},
    {InputControlType::LeftStickX, "LeftStickX"},
    {InputControlType::LeftStickY, "LeftStickY"},
    {InputControlType::RightStickX, "RightStickX"},
    {InputControlType::RightStickY, "RightStickY"},
    {InputControlType::DPadX, "DPadX"},
    {InputControlType::DPadY, "DPadY"},
    {InputControlType::Analog0, "Analog0"},
    {InputControlType::Analog1, "Analog1"},
    {InputControlType::Analog2, "Analog2"},
    {InputControlType::Analog3, "Analog3"},
    {InputControlType::Analog4, "Analog4"},
    {InputControlType::Analog5, "Analog5"},
    {InputControlType::Analog6, "Analog6"},
    {InputControlType::Analog7, "Analog7"},
    {InputControlType::Analog8, "Analog8"},
    {InputControlType::Analog9, "Analog9"},
    {InputControlType::Analog10, "Analog10"},
    {InputControlType::Analog11, "Analog11"},
    {InputControlType::Analog12, "Analog12"},
    {InputControlType::Analog13, "Analog13"},
    {InputControlType::Analog14, "Analog14"},
    {InputControlType::Analog15, "Analog15"},
    {InputControlType::Analog16, "Analog16"},
    {InputControlType::Analog17, "Analog17"},
    {InputControlType::Analog18, "Analog18"},
    {InputControlType::Analog19, "Analog19"},
    {InputControlType::Button0, "Button0"},
    {InputControlType::Button1, "Button1"},
    {InputControlType::Button2, "Button2"},
    {InputControlType::Button3, "Button3"},
    {InputControlType::Button4, "Button4"},
    {InputControlType::Button5, "Button5"},
    {InputControlType::Button6, "Button6"},
    {InputControlType::Button7, "Button7"},
    {InputControlType::Button8, "Button8"},
    {InputControlType::Button9, "Button9"},
    {InputControlType::Button10, "Button10"},
    {InputControlType::Button11, "Button11"},
    {InputControlType::Button12, "Button12"},
    {InputControlType::Button13, "Button13"},
    {InputControlType::Button14, "Button14"},
    {InputControlType::Button15, "Button15"},
    {InputControlType::Button16, "Button16"},
    {InputControlType::Button17, "Button17"},
    {InputControlType::Button18, "Button18"},
    {InputControlType::Button19, "Button19"},
    {InputControlType::Count, "Count"},
}};
}  // namespace

// The span views the constant table itself, so it stays valid for the whole run and callers have
// nothing to free. It includes the None and Count rows, which a caller listing real controls has
// to skip.
std::span<const ControlTypeEntry> AllControlTypes() { return kTypes; }

// The returned view points at a string literal and never dangles.
std::string_view ControlTypeName(InputControlType type) {
  // Finds the first row whose number is not below the wanted one, in about seven steps for 122
  // rows.
  auto it =
      std::lower_bound(kTypes.begin(), kTypes.end(), type,
                       [](const ControlTypeEntry& e, InputControlType t) { return e.type < t; });
  // The search also stops somewhere for a number without a row, so the match has to be checked.
  // For 31 it stops at Back (100), which differs, and the result is empty; for 600 it reaches the
  // end, which must be tested before the row is read.
  return it != kTypes.end() && it->type == type ? it->name : std::string_view{};
}

// The name must match in full and in case: "Action1" gives Action1, while "action1" and "Action 1"
// give none.
std::optional<InputControlType> ControlTypeFromName(std::string_view name) {
  // The table is sorted by number and not by name, so only a walk over the rows works here.
  for (const auto& e : kTypes)
    if (e.name == name) return e.type;
  // An unknown name gives no value, which keeps it apart from the name "None", a row of its own
  // that gives the type None.
  return std::nullopt;
}

// Zero gives None and 520 gives Count, since both have rows; 31 or a negative number gives no
// value.
std::optional<InputControlType> ControlTypeFromNumber(int number) {
  // The enum has int as its fixed underlying type, so casting any int is well defined even when no
  // enumerator has that number.
  auto type = static_cast<InputControlType>(number);
  // Rows in use have non-empty names, so an empty one means that the number is not in the table.
  if (ControlTypeName(type).empty()) return std::nullopt;
  return type;
}

}  // namespace tw::engine
