// The entry points of the console core, looked up by name when its library is loaded. The core's
// own header gives their contracts; this table only holds their addresses, so the app never links
// the core and a different build of it can be dropped in beside the program.
// Any thread may read the table once it is loaded; the core says which thread may call what.
#pragma once

#include <jorvane.h>

namespace tw {

struct JorvaneApi {
  void (*InitJorvane)();
  void (*ShutDownJorvane)();
  void (*SetBramSavePath)(const char*);
  int32_t (*StartGameJorvane)(const uint8_t*, int32_t);
  void (*LoadBram)();
  void (*SaveBram)();
  void (*UpdateJorvane)();
  void (*UpdateInMicroJorvane)(int32_t);
  void (*UpdateSinglePlayJorvane)();
  void (*OnPauseJorvane)();
  void (*OnResumeJorvane)();
  void (*OnEnterBackGroundJorvane)();
  void (*OnEnterForeGroundJorvane)();
  void (*GetFrameBufferJorvane)(uint8_t*, int32_t, int32_t);
  void (*EnableSoundJorvane)(int32_t);
  void (*UpdateContext)(int32_t);
  void (*UpdateInputJorvane)(const uint8_t*, const uint8_t*);
  void (*UpdateInputP1Jorvane)(const uint8_t*);
  void (*UpdateInputP2Jorvane)(const uint8_t*);
  void (*EnableSixButtonControllJorvane)(int32_t);
  void (*SetupGameReWindStateJorvane)(int32_t);
  int32_t (*GetFrameRewindBufferJorvane)(uint8_t*, int32_t, int32_t);
  void (*LoadGameReWindStateJorvane)();
  void (*GetStateJorvane)(uint8_t*);
  void (*SetStateJorvane)(const uint8_t*);
  int32_t (*SaveGameJorvane)(const char*);
  int32_t (*LoadGameJorvane)(const char*, int32_t);
  int32_t (*LZ4Compress)(const uint8_t*, uint8_t*, int32_t, int32_t);
  int32_t (*LZ4DeCompress)(const uint8_t*, uint8_t*, int32_t, int32_t);
  int32_t (*GetValueAtJorvane)(uint32_t, int32_t, int32_t);
  void (*WriteValueAtJorvane)(uint32_t, uint32_t, int32_t);
  uint8_t (*GetByteAtJorvane)(uint32_t);
  void (*WriteByteAtJorvane)(uint32_t, uint32_t);
  uint8_t (*GetRomAtJorvane)(uint32_t);
  void (*WriteRomAtJorvane)(uint32_t, uint8_t);
  int32_t (*IsInMultiplayerModeJorvane)();
  void (*SendQuitMessageToOther)();
  void (*ClientReConnectJorvane)();
  void (*SetShowWaitingDialogFunc)(JorvaneStringFunc, JorvaneStringEntry);
  void (*SetCloseWaitingDialogFunc)(JorvaneStringFunc, JorvaneStringEntry);
  void (*SetShowWaitingDialogWithCodeFunc)(JorvaneStringFunc, JorvaneStringEntry);
  void (*SetShowWaitingDialogWithRetryFunc)(JorvaneStringFunc, JorvaneStringEntry);
  void (*SetShowWrongRomNameDialogFunc)(JorvaneStringFunc, JorvaneStringEntry);
  // The local link, which the two-player dialogs drive.
  uint32_t (*CreateServerJorvane)(const char*, uint32_t);
  int32_t (*CreateClientJorvane)(uint32_t, uint32_t);
  void (*WaitingForClientConnectedJorvane)();
  int32_t (*IsClientConnectedJorvane)();
  int32_t (*IsClientConnectedtoServerJorvane)();
  void (*ForcedOnlineThreadUpdateJorvane)(int32_t);
  void (*SetEmulatorForMultiPlayerJorvane)();
  void (*DestroyedClientServerJorvane)();
};

}  // namespace tw
