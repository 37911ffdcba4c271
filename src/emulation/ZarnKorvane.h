// The emulator over the console core's C interface: each operation is one or two calls into the
// core. It owns the frame buffer and the screen texture, checks states before they reach the
// core, and routes the core's five link notices to the play scene through the callback queue.
// Threads: Update, UpdateInMicro, UpdateInputP1/P2 and Get/SetGameState on the emulation thread;
// everything else on the main thread (the core synchronises the two).
#pragma once

#include <memory>
#include <vector>

#include "emulation/CoreLibrary.h"
#include "emulation/Emulator.h"
#include "emulation/ILocalMultiplayerFeature.h"
#include "emulation/IReWindFeature.h"
#include "emulation/ISixButtonControll.h"

namespace tw {

class ZarnKorvane final : public Emulator,
                          public ISixButtonControll,
                          public IReWindFeature,
                          public ILocalMultiplayerFeature {
 public:
  static constexpr int TEXTURE_PIXEL_SIZE = 3;
  static constexpr int EMULATOR_WIDTH = 320;
  static constexpr int EMULATOR_HEIGHT = 240;
  static constexpr size_t FRAME_BYTES = EMULATOR_WIDTH * EMULATOR_HEIGHT * TEXTURE_PIXEL_SIZE;
  static constexpr size_t STATE_SIZE = JORVANE_STATE_SIZE;
  static constexpr int32_t STATE_CRC = JORVANE_STATE_CRC;

  explicit ZarnKorvane(std::shared_ptr<CoreLibrary> library);
  ~ZarnKorvane() override;

  void Init() override;
  [[nodiscard]] bool StartGame(std::span<const uint8_t> data) override;
  void Update() override;
  void UpdateInMicro(int32_t delta) override;
  bool Render() override;
  void Destroyed() override;
  void OnPause() override;
  void OnResume() override;
  void OnEnterBackGround() override;
  void OnEnterForeGround() override;
  void UpdateSoundContext(bool focus) override;
  void EnableSound(bool enable) override;
  [[nodiscard]] bool SaveGame(const std::string& filePath) override;
  [[nodiscard]] bool LoadGame(const std::string& filePath, int32_t crc) override;
  [[nodiscard]] std::optional<std::vector<uint8_t>> GetGameState(bool compress = false) override;
  [[nodiscard]] platform::Status SetGameState(std::span<const uint8_t> state,
                                              bool decompress = false) override;
  void UpdateInput(const PlayerKeys& keys) override;
  void UpdateInputP1(const ButtonArray& key) override;
  void UpdateInputP2(const ButtonArray& key) override;
  void WriteRomAt(uint32_t address, uint8_t value) override;
  [[nodiscard]] uint8_t GetRomAt(uint32_t address) override;
  [[nodiscard]] int32_t GetValueAt(uint32_t address, bool isShort = true,
                                   bool isDecimal = true) override;
  [[nodiscard]] int32_t GetByteAt(uint32_t address) override;
  void WriteByteAt(uint32_t address, uint32_t value) override;
  void UpdateSinglePlayer() override;
  void WriteValueAt(uint32_t address, uint32_t value, bool isShort = true) override;
  [[nodiscard]] std::span<const uint8_t> GetFrameBuffer() const override { return _BUFFER; }
  void RegisterDelegate() override;

  void EmulatorSetBramSavePath(const std::string& filePath);

  // ISixButtonControll
  void EnableSixButtonControll(bool enable) override;
  // IReWindFeature
  void SetupGameReWind(int32_t second) override;
  [[nodiscard]] bool RenderFrameRewindBuffer() override;
  void LoadGameReWindState() override;
  // ILocalMultiplayerFeature
  [[nodiscard]] bool IsInMultiplayerMode() override;
  void SendQuitMessage() override;
  void ClientReconnect() override;

  // The core's link notices, run on the main thread by the callback queue.
  static void ShowWaitingDialog(const char* str);
  static void CloseWaitingDialog(const char* str);
  static void ShowWaitingDialogWithCode(const char* str);
  static void ShowWaitingDialogWithRetry(const char* str);
  static void ShowWrongRomNameDialog(const char* str);

 private:
  void Upload();

  std::shared_ptr<CoreLibrary> library_;
  const JorvaneApi& core_;
  std::vector<uint8_t> _BUFFER;
  std::vector<uint8_t> next_;  // the frame being fetched, compared with the one shown
  bool destroyed_ = false;
};

}  // namespace tw
