// The exported entry points of jorvane.h: each one forwards to the core or the link.
#include "../include/jorvane.h"

#include <lz4.h>

#include "core.h"
#include "link.h"

using core::Core;
using core::Link;
using core::Notice;

extern "C" {

// Each call fetches its target through Core::Get() or Link::Get(), so no handle crosses the C
// interface and this layer keeps no state of its own.
void InitJorvane(void) { Core::Get().Init(); }
void ShutDownJorvane(void) { Core::Get().Shutdown(); }
void SetBramSavePath(const char* filepath) { Core::Get().SetBramPath(filepath); }
int32_t StartGameJorvane(const uint8_t* data, int32_t datasize) {
  return Core::Get().Start(data, datasize);
}
void LoadBram(void) { Core::Get().LoadBram(); }
void SaveBram(void) { Core::Get().SaveBram(); }

void UpdateJorvane(void) { Core::Get().Update(); }
void UpdateInMicroJorvane(int32_t deltatime) { Core::Get().UpdateInMicro(deltatime); }
void UpdateSinglePlayJorvane(void) { Core::Get().UpdateSingle(); }
void OnPauseJorvane(void) { Core::Get().Pause(); }
void OnResumeJorvane(void) { Core::Get().Resume(); }
// Background and foreground are two values of one flag, separate from Pause and Resume: coming to
// the foreground does not itself call Resume here.
void OnEnterBackGroundJorvane(void) { Core::Get().SetBackground(true); }
void OnEnterForeGroundJorvane(void) { Core::Get().SetBackground(false); }

void GetFrameBufferJorvane(uint8_t* buffer, int32_t width, int32_t height) {
  Core::Get().CopyFrame(buffer, width, height);
}
// Flags arrive as int32_t, and the test against 0 makes any nonzero value, such as 2 or -1, count
// as true.
void EnableSoundJorvane(int32_t enable) { Core::Get().EnableSound(enable != 0); }
void UpdateContext(int32_t focusStatus) { Core::Get().SetFocus(focusStatus != 0); }

void UpdateInputJorvane(const uint8_t* player1, const uint8_t* player2) {
  Core::Get().Input(player1, player2);
}
// Players count from 0 inside the core, so player 1 is index 0.
void UpdateInputP1Jorvane(const uint8_t* player) { Core::Get().InputOne(0, player); }
void UpdateInputP2Jorvane(const uint8_t* player) { Core::Get().InputOne(1, player); }
void EnableSixButtonControllJorvane(int32_t enable) { Core::Get().SixButton(enable != 0); }

// The rewind calls go in order: this one starts the recording, GetFrameRewindBufferJorvane steps
// back through it, and LoadGameReWindStateJorvane resumes play at the point reached.
void SetupGameReWindStateJorvane(int32_t second) { Core::Get().SetupRewind(second); }
int32_t GetFrameRewindBufferJorvane(uint8_t* buffer, int32_t width, int32_t height) {
  return Core::Get().RewindFrame(buffer, width, height);
}
void LoadGameReWindStateJorvane(void) { Core::Get().LoadRewind(); }

// No size is passed, so the caller must provide at least JORVANE_STATE_SIZE bytes.
void GetStateJorvane(uint8_t* state) { Core::Get().GetState(state); }
void SetStateJorvane(const uint8_t* state) { Core::Get().SetState(state); }
int32_t SaveGameJorvane(const char* filepath) { return Core::Get().Save(filepath); }
int32_t LoadGameJorvane(const char* filepath, int32_t crc) {
  return Core::Get().Load(filepath, crc);
}

// Returns 0 for refused arguments, the same value LZ4 gives when the block does not fit, so
// callers test one failure value. Output can be larger than the input: LZ4's worst case is size +
// size / 255 + 16, so a core state of 140620 bytes needs 140620 + 551 + 16 = 141187 to be sure to
// fit.
int32_t LZ4Compress(const uint8_t* source, uint8_t* dest, int32_t sourceSize, int32_t maxDestSize) {
  if (!source || !dest || sourceSize <= 0 || maxDestSize <= 0 || sourceSize > LZ4_MAX_INPUT_SIZE)
    return 0;
  return LZ4_compress_default(reinterpret_cast<const char*>(source), reinterpret_cast<char*>(dest),
                              sourceSize, maxDestSize);
}
int32_t LZ4DeCompress(const uint8_t* source, uint8_t* dest, int32_t compressedSize,
                      int32_t maxDecompressedSize) {
  // The refusal is negative, like LZ4's own errors. A raw block stores neither of its lengths, so
  // the caller has to keep the exact compressed size and a sufficient output size beside it.
  if (!source || !dest || compressedSize <= 0 || maxDecompressedSize <= 0) return -1;
  return LZ4_decompress_safe(reinterpret_cast<const char*>(source), reinterpret_cast<char*>(dest),
                             compressedSize, maxDecompressedSize);
}

int32_t GetValueAtJorvane(uint32_t address, int32_t isShort, int32_t isDecimal) {
  return Core::Get().ValueAt(address, isShort != 0, isDecimal != 0);
}
void WriteValueAtJorvane(uint32_t address, uint32_t value, int32_t isShort) {
  Core::Get().WriteValue(address, value, isShort != 0);
}
uint8_t GetByteAtJorvane(uint32_t address) {
  // With both flags false this is the raw byte, not converted: a high score of 47 stored as 0x47
  // comes back as 71 in decimal.
  return uint8_t(Core::Get().ValueAt(address, false, false));
}
void WriteByteAtJorvane(uint32_t address, uint32_t value) {
  // Same path as WriteValueAtJorvane with isShort 0.
  Core::Get().WriteValue(address, value, false);
}
// The cartridge image has its own pair of calls, since the memory calls above reach work RAM only.
uint8_t GetRomAtJorvane(uint32_t address) { return Core::Get().RomAt(address); }
void WriteRomAtJorvane(uint32_t address, uint8_t value) { Core::Get().WriteRom(address, value); }

// From here on the calls go to Link rather than Core, which is why they need no InitJorvane first.
uint32_t CreateServerJorvane(const char* host, uint32_t port) {
  return Link::Get().Host(host, port);
}
int32_t CreateClientJorvane(uint32_t host, uint32_t port) { return Link::Get().Join(host, port); }
// Empty because the link's own thread accepts the guest; calling it every frame costs nothing.
void WaitingForClientConnectedJorvane(void) {}
int32_t IsClientConnectedJorvane(void) { return Link::Get().HasGuest(); }
int32_t IsClientConnectedtoServerJorvane(void) { return Link::Get().JoinedHost(); }
void ForcedOnlineThreadUpdateJorvane(int32_t) {}
// Only true is ever passed: no entry point here switches the mode off directly.
void SetEmulatorForMultiPlayerJorvane(void) { Link::Get().SetTwoPlayerMode(true); }
void DestroyedClientServerJorvane(void) { Link::Get().Teardown(); }
int32_t IsInMultiplayerModeJorvane(void) { return Link::Get().TwoPlayerMode(); }
void SendQuitMessageToOther(void) { Link::Get().SendQuit(); }
void ClientReConnectJorvane(void) { Link::Get().Reconnect(); }

// The five registrations differ only in their Notice slot. Each hands over fnc and cb as a pair,
// because the core calls cb(fnc, text); both must stay callable while the link can still send
// notices, and they run on the link thread, not the caller's.
void SetShowWaitingDialogFunc(JorvaneStringFunc fnc, JorvaneStringEntry cb) {
  Link::Get().SetNotice(Notice::kPause, fnc, cb);
}
void SetCloseWaitingDialogFunc(JorvaneStringFunc fnc, JorvaneStringEntry cb) {
  Link::Get().SetNotice(Notice::kClose, fnc, cb);
}
void SetShowWaitingDialogWithCodeFunc(JorvaneStringFunc fnc, JorvaneStringEntry cb) {
  Link::Get().SetNotice(Notice::kWaitWithCode, fnc, cb);
}
void SetShowWaitingDialogWithRetryFunc(JorvaneStringFunc fnc, JorvaneStringEntry cb) {
  Link::Get().SetNotice(Notice::kRetry, fnc, cb);
}
void SetShowWrongRomNameDialogFunc(JorvaneStringFunc fnc, JorvaneStringEntry cb) {
  Link::Get().SetNotice(Notice::kWrongRom, fnc, cb);
}

}  // extern "C"
