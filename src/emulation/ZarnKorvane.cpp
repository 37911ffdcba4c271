/*
 * Turns the emulator interface into calls on the core's function table, converting flags, sizes
 * and results on the way. Init must come first, because it sizes the two frame buffers that the
 * core writes into through bare pointers. Render fetches into one buffer, compares it with the
 * shown one and uploads when they differ. States are checked for size before the core sees them.
 * Notices come back through static functions that look up the play scene at the time of the call.
 */
#include "emulation/ZarnKorvane.h"

#include <limits>

#include "emulation/DelegateHandler.h"
#include "emulation/PlayGameScene.h"
#include "engine/core/Runtime.h"
#include "engine/draw/Texture.h"

namespace tw {

namespace {

// The largest block LZ4 makes of one state: anything longer cannot be a state.
constexpr size_t kMaxCompressedState = ZarnKorvane::STATE_SIZE + ZarnKorvane::STATE_SIZE / 255 + 16;

// The runtime is checked first because a notice may arrive when it is gone. Callers drop the
// notice when this returns null.
PlayGameScene* FindPlayScene() {
  if (!engine::Runtime::Exists()) return nullptr;
  return engine::Runtime::Get().scenes().FindObjectOfType<PlayGameScene>();
}

}  // namespace

// core_ refers into the library object, so library_ must be declared before it and be held as long
// as it is used. The library must not be null.
ZarnKorvane::ZarnKorvane(std::shared_ptr<CoreLibrary> library)
    : library_(std::move(library)), core_(library_->api()) {}

// Does not shut the core down: that happens in Destroyed, which the owner has to call.
ZarnKorvane::~ZarnKorvane() = default;

void ZarnKorvane::Init() {
  core_.InitJorvane();
  _BUFFER.assign(FRAME_BYTES, 0);
  next_.assign(FRAME_BYTES, 0);
  curTexture = engine::Texture::Rgb24(EMULATOR_WIDTH, EMULATOR_HEIGHT);
  // The core's rows come bottom row first; the texture turns them over as it uploads them.
  if (curTexture) curTexture->SetRowsBottomUp(true);
}

// The core takes the length as an int32, so larger images are refused before the cast. LoadBram
// follows only once the core has accepted the image.
bool ZarnKorvane::StartGame(std::span<const uint8_t> data) {
  if (data.empty() || data.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    return false;
  if (!core_.StartGameJorvane(data.data(), static_cast<int32_t>(data.size()))) return false;
  core_.LoadBram();
  return true;
}

void ZarnKorvane::Update() { core_.UpdateJorvane(); }
// A negative step is passed on as zero.
void ZarnKorvane::UpdateInMicro(int32_t delta) {
  core_.UpdateInMicroJorvane(delta < 0 ? 0 : delta);
}

// The second argument is the length of one row: 320 pixels of 3 bytes, 960 in all.
void ZarnKorvane::Upload() {
  if (curTexture) curTexture->UpdateRgb24(_BUFFER.data(), EMULATOR_WIDTH * TEXTURE_PIXEL_SIZE);
}

bool ZarnKorvane::Render() {
  core_.GetFrameBufferJorvane(next_.data(), EMULATOR_WIDTH, EMULATOR_HEIGHT);
  // The main thread runs more often than the console makes frames, and not at all while paused.
  if (next_ == _BUFFER) return false;
  // Swapping avoids a copy: the frame shown until now becomes the scratch space for the next
  // fetch.
  _BUFFER.swap(next_);
  Upload();
  return true;
}

// The flag lets repeated calls reach the core's shutdown once.
void ZarnKorvane::Destroyed() {
  if (destroyed_) return;
  destroyed_ = true;
  core_.ShutDownJorvane();
}

// Pausing also calls SaveBram, after the core has been told to pause.
void ZarnKorvane::OnPause() {
  core_.OnPauseJorvane();
  core_.SaveBram();
}
void ZarnKorvane::OnResume() { core_.OnResumeJorvane(); }
void ZarnKorvane::OnEnterBackGround() { core_.OnEnterBackGroundJorvane(); }
void ZarnKorvane::OnEnterForeGround() { core_.OnEnterForeGroundJorvane(); }
void ZarnKorvane::UpdateSoundContext(bool focus) { core_.UpdateContext(focus ? 1 : 0); }
void ZarnKorvane::EnableSound(bool enable) { core_.EnableSoundJorvane(enable ? 1 : 0); }

bool ZarnKorvane::SaveGame(const std::string& filePath) {
  return core_.SaveGameJorvane(filePath.c_str()) != 0;
}

// As in StartGame, LoadBram runs only after the core has accepted the file. A refused file returns
// before it.
bool ZarnKorvane::LoadGame(const std::string& filePath, int32_t crc) {
  if (!core_.LoadGameJorvane(filePath.c_str(), crc)) return false;
  core_.LoadBram();
  return true;
}

std::optional<std::vector<uint8_t>> ZarnKorvane::GetGameState(bool compress) {
  std::vector<uint8_t> state(STATE_SIZE);
  core_.GetStateJorvane(state.data());
  if (!compress) return state;
  // The block has room for STATE_SIZE bytes and no more. When the core reports a length below 1
  // there is no block, and the caller gets nullopt.
  std::vector<uint8_t> block(STATE_SIZE);
  int32_t length = core_.LZ4Compress(state.data(), block.data(), static_cast<int32_t>(STATE_SIZE),
                                     static_cast<int32_t>(STATE_SIZE));
  if (length < 1) return std::nullopt;
  block.resize(static_cast<size_t>(length));
  return block;
}

// The core receives a bare pointer with no length, so a state of the wrong size must be stopped
// here or the core would read past its end.
platform::Status ZarnKorvane::SetGameState(std::span<const uint8_t> state, bool decompress) {
  if (!decompress) {
    if (state.size() != STATE_SIZE)
      return platform::Fail("a state is " + std::to_string(STATE_SIZE) + " bytes, not " +
                            std::to_string(state.size()));
    core_.SetStateJorvane(state.data());
    return {};
  }
  if (state.empty() || state.size() > kMaxCompressedState)
    return platform::Fail("a compressed state of " + std::to_string(state.size()) +
                          " bytes cannot hold one state");
  // Decoded into a buffer of its own first, so a damaged block is refused while the running game
  // keeps its state.
  std::vector<uint8_t> raw(STATE_SIZE, 0);
  int32_t length = core_.LZ4DeCompress(state.data(), raw.data(), static_cast<int32_t>(state.size()),
                                       static_cast<int32_t>(STATE_SIZE));
  // A block that decodes to fewer bytes is refused as well: the rest of the buffer would be zeros,
  // not state.
  if (length != static_cast<int32_t>(STATE_SIZE))
    return platform::Fail(
        "a compressed state decodes to " +
        (length < 0 ? std::string("nothing") : std::to_string(length) + " bytes") +
        ", not one state");
  core_.SetStateJorvane(raw.data());
  return {};
}

// Index 0 is the first player's keys and index 1 the second's, handed over in one call.
void ZarnKorvane::UpdateInput(const PlayerKeys& keys) {
  core_.UpdateInputJorvane(keys[0].data(), keys[1].data());
}
void ZarnKorvane::UpdateInputP1(const ButtonArray& key) { core_.UpdateInputP1Jorvane(key.data()); }
void ZarnKorvane::UpdateInputP2(const ButtonArray& key) { core_.UpdateInputP2Jorvane(key.data()); }
void ZarnKorvane::WriteRomAt(uint32_t address, uint8_t value) {
  core_.WriteRomAtJorvane(address, value);
}
uint8_t ZarnKorvane::GetRomAt(uint32_t address) { return core_.GetRomAtJorvane(address); }
int32_t ZarnKorvane::GetValueAt(uint32_t address, bool isShort, bool isDecimal) {
  return core_.GetValueAtJorvane(address, isShort ? 1 : 0, isDecimal ? 1 : 0);
}
int32_t ZarnKorvane::GetByteAt(uint32_t address) { return core_.GetByteAtJorvane(address); }
void ZarnKorvane::WriteByteAt(uint32_t address, uint32_t value) {
  core_.WriteByteAtJorvane(address, value);
}
void ZarnKorvane::UpdateSinglePlayer() { core_.UpdateSinglePlayJorvane(); }
void ZarnKorvane::WriteValueAt(uint32_t address, uint32_t value, bool isShort) {
  core_.WriteValueAtJorvane(address, value, isShort ? 1 : 0);
}

void ZarnKorvane::EmulatorSetBramSavePath(const std::string& filePath) {
  core_.SetBramSavePath(filePath.c_str());
}

void ZarnKorvane::EnableSixButtonControll(bool enable) {
  core_.EnableSixButtonControllJorvane(enable ? 1 : 0);
}
void ZarnKorvane::SetupGameReWind(int32_t second) { core_.SetupGameReWindStateJorvane(second); }

bool ZarnKorvane::RenderFrameRewindBuffer() {
  // Written straight into the shown buffer and uploaded without a comparison. The next Render
  // therefore compares the live frame with this rewind picture and uploads it if they differ.
  if (!core_.GetFrameRewindBufferJorvane(_BUFFER.data(), EMULATOR_WIDTH, EMULATOR_HEIGHT))
    return false;
  Upload();
  return true;
}

void ZarnKorvane::LoadGameReWindState() { core_.LoadGameReWindStateJorvane(); }
bool ZarnKorvane::IsInMultiplayerMode() { return core_.IsInMultiplayerModeJorvane() != 0; }
void ZarnKorvane::SendQuitMessage() { core_.SendQuitMessageToOther(); }
void ZarnKorvane::ClientReconnect() { core_.ClientReConnectJorvane(); }

// The core takes plain function pointers, which carry no object, so the handlers are static.
void ZarnKorvane::RegisterDelegate() {
  DelegateHandler* queue = DelegateHandler::Instance();
  if (!queue) return;  // the scene has no queue, so the notices would have nowhere to go
  (void)queue->AddCallBack(core_.SetShowWaitingDialogFunc, &ShowWaitingDialog);
  (void)queue->AddCallBack(core_.SetCloseWaitingDialogFunc, &CloseWaitingDialog);
  (void)queue->AddCallBack(core_.SetShowWaitingDialogWithCodeFunc, &ShowWaitingDialogWithCode);
  (void)queue->AddCallBack(core_.SetShowWaitingDialogWithRetryFunc, &ShowWaitingDialogWithRetry);
  (void)queue->AddCallBack(core_.SetShowWrongRomNameDialogFunc, &ShowWrongRomNameDialog);
}

// A null text from the core becomes an empty one here and in the other notices, since a
// std::string cannot be made from null.
void ZarnKorvane::ShowWaitingDialog(const char* str) {
  if (auto* scene = FindPlayScene()) scene->ShowWaitingDialog(str ? str : "", {}, false, 0);
}
void ZarnKorvane::CloseWaitingDialog(const char* str) {
  if (auto* scene = FindPlayScene()) scene->CloseWaitingDialog(str ? str : "");
}
void ZarnKorvane::ShowWaitingDialogWithCode(const char* str) {
  if (auto* scene = FindPlayScene())
    scene->ShowWaitingDialogWithCode(str ? str : "", {}, true, true, 0);
}
void ZarnKorvane::ShowWaitingDialogWithRetry(const char* str) {
  if (auto* scene = FindPlayScene()) scene->ShowWaitingDialogWithRetry(str ? str : "", {}, {});
}
void ZarnKorvane::ShowWrongRomNameDialog(const char* str) {
  if (auto* scene = FindPlayScene()) scene->ShowWrongRomNameDialog(str ? str : "");
}

}  // namespace tw
