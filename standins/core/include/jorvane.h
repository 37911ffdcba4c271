/*
 * jorvane.h - the plain C interface of libjOrvaneDX, the console core.
 *
 * The core plays one cartridge image on an emulated 16-bit console: it steps the game, draws
 * its picture, plays its sound through SDL, keeps the cartridge's battery RAM, records a rewind
 * history, writes and reads state files, and runs the local two-player link over TCP.
 *
 * Conventions
 *   - A byte array is the address of its first byte, read or written in place during the call.
 *   - Text is a NUL-terminated UTF-8 string, read during the call only.
 *   - A bool is an int32_t 1 or 0; a bool result is true when nonzero.
 *   - Every entry point may be called at any time: before InitJorvane, after ShutDownJorvane
 *     and on a second teardown a call does nothing and returns 0. Null pointers and wrong
 *     sizes are refused the same way.
 *
 * Threads
 *   UpdateJorvane, UpdateInMicroJorvane and UpdateSinglePlayJorvane run on the emulation
 *   thread. Everything else may be called from the main thread while a step runs; the core
 *   synchronises them, and GetFrameBufferJorvane always yields a complete frame. The five
 *   callbacks are called from the core's own link thread as cb(fnc, text).
 *
 * Picture: 320 x 240 pixels, 3 bytes each (red, green, blue), 960 bytes a row, bottom row
 * first. The game keeps its picture within rows 17 to 231 counted from the top.
 *
 * Pads: one 13-byte array per player, one byte per button, nonzero when pressed, in the order
 * A, B, C, X, Y, Z, START, MODE, UP, DOWN, LEFT, RIGHT, REWIND.
 *
 * Emulated memory: work RAM at 0xFF0000-0xFFFFFF; every other address reads 0 and ignores
 * writes. 16-bit values are big-endian, as on the console's bus. The session's high score is
 * the byte at 0xFFB122 in two BCD digits (0x47 for 47).
 *
 * Pacing: UpdateJorvane runs one frame and then sleeps until the next 1/60 s tick, and while
 * paused it waits (up to 50 ms a call, so the caller's loop can end) without running a frame.
 * With the environment variable JORVANE_UNPACED=1 at InitJorvane it does not sleep between
 * frames, for tests and benchmarks.
 */
#ifndef JORVANE_H
#define JORVANE_H

#include <stdint.h>

#if defined(JORVANE_BUILDING)
#define JORVANE_API __attribute__((visibility("default")))
#else
#define JORVANE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Bytes of one core state, as GetStateJorvane writes and SetStateJorvane reads it. */
#define JORVANE_STATE_SIZE 140620
/* The check value that LoadGameJorvane requires: state files of this game only. */
#define JORVANE_STATE_CRC 0x54574331
/* The address and coding of the high score: one byte, BCD (read with isShort 0, isDecimal 0). */
#define JORVANE_HISCORE_ADDRESS 0xFFB122u

/* ---- Session ---------------------------------------------------------------------------- */

/* Creates the core; the first call of a session. A second call starts a new session. */
JORVANE_API void InitJorvane(void);
/* Destroys the core, after the emulation thread has ended; also ends the local link. */
JORVANE_API void ShutDownJorvane(void);
/* The battery RAM file: a file path, or a folder (existing, or ending in '/') that then holds
 * "Bram.sav". */
JORVANE_API void SetBramSavePath(const char* filepath);
/* Starts a cartridge image; the core copies it. Returns 0, leaving any running game as it
 * was, when the image is damaged, truncated or not a cartridge of this console. */
JORVANE_API int32_t StartGameJorvane(const uint8_t* data, int32_t datasize);
/* Reads the all-time record from the battery RAM file; a missing or damaged file leaves the
 * record as it was. The record is shown on the title screen and never steers the game. */
JORVANE_API void LoadBram(void);
/* Writes the battery RAM file with the greater of the stored record and this session's best. */
JORVANE_API void SaveBram(void);

/* ---- Stepping --------------------------------------------------------------------------- */

/* Runs one frame paced to 60 a second; makes no progress while paused. */
JORVANE_API void UpdateJorvane(void);
/* Runs exactly one frame, then sleeps for what is left of `deltatime` microseconds. */
JORVANE_API void UpdateInMicroJorvane(int32_t deltatime);
/* Runs one frame without pacing. On the local link it waits up to 50 ms for the peer's pad
 * and returns without a frame when it has not come. */
JORVANE_API void UpdateSinglePlayJorvane(void);
JORVANE_API void OnPauseJorvane(void);
JORVANE_API void OnResumeJorvane(void);
JORVANE_API void OnEnterBackGroundJorvane(void);
JORVANE_API void OnEnterForeGroundJorvane(void);

/* ---- Picture and sound ------------------------------------------------------------------ */

/* Copies the latest complete frame into a 230,400-byte buffer; width 320, height 240. */
JORVANE_API void GetFrameBufferJorvane(uint8_t* buffer, int32_t width, int32_t height);
JORVANE_API void EnableSoundJorvane(int32_t enable);
/* Audio output active (1) or inactive (0). */
JORVANE_API void UpdateContext(int32_t focusStatus);

/* ---- Input ------------------------------------------------------------------------------ */

/* Both players' pads (single and local play). On the local link the first array is this
 * console's player and the second is ignored. */
JORVANE_API void UpdateInputJorvane(const uint8_t* player1, const uint8_t* player2);
JORVANE_API void UpdateInputP1Jorvane(const uint8_t* player);
JORVANE_API void UpdateInputP2Jorvane(const uint8_t* player);
/* Six-button pad (X, Y, Z act as A, B, C) when true, three-button pad when false. */
JORVANE_API void EnableSixButtonControllJorvane(int32_t enable);

/* ---- Rewind ----------------------------------------------------------------------------- */

/* Starts recording the last `second` seconds of play. */
JORVANE_API void SetupGameReWindStateJorvane(int32_t second);
/* Copies the next frame of playback, newest first, a few recorded frames back each call (a
 * full 15-second history plays in about 3 seconds); 0 when the history is used up. */
JORVANE_API int32_t GetFrameRewindBufferJorvane(uint8_t* buffer, int32_t width, int32_t height);
/* Goes back to the state that playback reached; history after it is dropped. */
JORVANE_API void LoadGameReWindStateJorvane(void);

/* ---- States and files ------------------------------------------------------------------- */

JORVANE_API void GetStateJorvane(uint8_t* state);
/* Takes 140,620 bytes made by GetStateJorvane for this cartridge; anything else is refused. */
JORVANE_API void SetStateJorvane(const uint8_t* state);
/* Writes a state file (version, cartridge identity, checksum), atomically; 1 on success. */
JORVANE_API int32_t SaveGameJorvane(const char* filepath);
/* Loads a state file; 0, with the game unchanged, for a damaged or foreign file or a `crc`
 * other than JORVANE_STATE_CRC. */
JORVANE_API int32_t LoadGameJorvane(const char* filepath, int32_t crc);
/* One LZ4 block; the length written, 0 or less when it fails or does not fit. */
JORVANE_API int32_t LZ4Compress(const uint8_t* source, uint8_t* dest, int32_t sourceSize,
                                int32_t maxDestSize);
/* Decodes one LZ4 block of `compressedSize` bytes into at most `maxDecompressedSize` bytes;
 * the length decoded, or less than 0 for a damaged block. */
JORVANE_API int32_t LZ4DeCompress(const uint8_t* source, uint8_t* dest, int32_t compressedSize,
                                  int32_t maxDecompressedSize);

/* ---- Memory ----------------------------------------------------------------------------- */

/* A 16-bit (isShort) or 8-bit value. With isDecimal the value read is returned in BCD, so a
 * binary counter reads like a BCD one. */
JORVANE_API int32_t GetValueAtJorvane(uint32_t address, int32_t isShort, int32_t isDecimal);
JORVANE_API void WriteValueAtJorvane(uint32_t address, uint32_t value, int32_t isShort);
JORVANE_API uint8_t GetByteAtJorvane(uint32_t address);
JORVANE_API void WriteByteAtJorvane(uint32_t address, uint32_t value);
/* A byte of the cartridge image, and a patch of it (a patch that breaks the image's structure
 * is refused). */
JORVANE_API uint8_t GetRomAtJorvane(uint32_t address);
JORVANE_API void WriteRomAtJorvane(uint32_t address, uint8_t value);

/* ---- Local two-player link -------------------------------------------------------------- */
/*
 * One console hosts, the other joins; they run in lock-step, the host as player 1. The server
 * value is the host's IPv4 address as a 32-bit number (127.0.0.1 is 2130706433), shown to
 * players in base 36 as the room code; the port comes from the build configuration. These
 * work before InitJorvane.
 */

/* Opens the server on that IPv4 address; 0 when it fails, else the server value. */
JORVANE_API uint32_t CreateServerJorvane(const char* host, uint32_t port);
/* Starts joining the server of that value; 0 for a value or port that cannot be used. */
JORVANE_API int32_t CreateClientJorvane(uint32_t host, uint32_t port);
/* Host: services the server (the link thread does the work; safe to call every frame). */
JORVANE_API void WaitingForClientConnectedJorvane(void);
/* Host: a guest has joined. */
JORVANE_API int32_t IsClientConnectedJorvane(void);
/* Guest: linked to the host. */
JORVANE_API int32_t IsClientConnectedtoServerJorvane(void);
/* Accepted for the menus; the link thread always runs while a link exists. */
JORVANE_API void ForcedOnlineThreadUpdateJorvane(int32_t enable);
/* Puts the core into two-player link mode for the next session. */
JORVANE_API void SetEmulatorForMultiPlayerJorvane(void);
/* Tears down the server or the guest; a second call does nothing. */
JORVANE_API void DestroyedClientServerJorvane(void);
/* Whether two-player link mode is on. */
JORVANE_API int32_t IsInMultiplayerModeJorvane(void);
/* Tells the peer that this player quits. */
JORVANE_API void SendQuitMessageToOther(void);
/* Guest: drops the connection, if any, and joins the same host again; on success the host's
 * state is taken over and both sides go on in step. */
JORVANE_API void ClientReConnectJorvane(void);

/*
 * The five notices of the link, each registered as (fnc, cb); the core calls cb(fnc, text):
 *   ShowWaitingDialog          the peer paused                       text "pause"
 *   CloseWaitingDialog         the peer resumed, or the link is whole again   "resume", "linked"
 *   ShowWaitingDialogWithCode  host: the guest quit or was lost; waiting for a guest again,
 *                              text the server value in decimal
 *   ShowWaitingDialogWithRetry guest: the host quit or was lost, or a reconnect failed  "lost"
 *   ShowWrongRomNameDialog     the peer runs another cartridge        "wrongrom"
 */
typedef void (*JorvaneStringFunc)(const char* str);
typedef void (*JorvaneStringEntry)(JorvaneStringFunc fnc, const char* str);
JORVANE_API void SetShowWaitingDialogFunc(JorvaneStringFunc fnc, JorvaneStringEntry cb);
JORVANE_API void SetCloseWaitingDialogFunc(JorvaneStringFunc fnc, JorvaneStringEntry cb);
JORVANE_API void SetShowWaitingDialogWithCodeFunc(JorvaneStringFunc fnc, JorvaneStringEntry cb);
JORVANE_API void SetShowWaitingDialogWithRetryFunc(JorvaneStringFunc fnc, JorvaneStringEntry cb);
JORVANE_API void SetShowWrongRomNameDialogFunc(JorvaneStringFunc fnc, JorvaneStringEntry cb);

#ifdef __cplusplus
}
#endif

#endif /* JORVANE_H */
