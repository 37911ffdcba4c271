// The console as the session driver sees it: start a cartridge, step, show frames, take input,
// save and load states, read and write memory. A core offers more through the feature interfaces
// (ISixButtonControll, IReWindFeature, ILocalMultiplayerFeature), which callers test for.
// Update, UpdateInMicro, UpdateInputP1/P2 and Get/SetGameState may run on the emulation thread;
// everything else runs on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "input/ButtonArray.h"
#include "platform/Result.h"

namespace tw {

namespace engine {
class Texture;
}

class Emulator {
 public:
  virtual ~Emulator() = default;

  virtual void Init() = 0;
  // False when the image is refused; a running game stays as it was.
  [[nodiscard]] virtual bool StartGame(std::span<const uint8_t> data) = 0;
  virtual void Update() = 0;
  virtual void UpdateInMicro(int32_t /*delta*/) {}
  // Copies the newest frame into the texture; false when it is the picture already shown.
  virtual bool Render() = 0;
  virtual void Destroyed() = 0;
  virtual void OnPause() = 0;
  virtual void OnResume() = 0;
  virtual void OnEnterBackGround() = 0;
  virtual void OnEnterForeGround() = 0;
  virtual void UpdateSoundContext(bool focus) = 0;
  virtual void EnableSound(bool enable) = 0;
  // True when the state file was written.
  [[nodiscard]] virtual bool SaveGame(const std::string& filePath) = 0;
  // False, with the game unchanged, when the file is damaged, foreign or of another check value.
  [[nodiscard]] virtual bool LoadGame(const std::string& filePath, int32_t crc) = 0;
  // The whole state; compressed, none when the compressed block would not be smaller than the
  // state itself.
  [[nodiscard]] virtual std::optional<std::vector<uint8_t>> GetGameState(bool compress = false) = 0;
  // Refuses, without reaching the core, a state of the wrong length or a block that does not
  // decompress to exactly one state.
  [[nodiscard]] virtual platform::Status SetGameState(std::span<const uint8_t> state,
                                                      bool decompress = false) = 0;
  virtual void UpdateInput(const PlayerKeys& keys) = 0;
  virtual void UpdateInputP1(const ButtonArray& /*key*/) {}
  virtual void UpdateInputP2(const ButtonArray& /*key*/) {}
  virtual void WriteRomAt(uint32_t /*address*/, uint8_t /*value*/) {}
  [[nodiscard]] virtual uint8_t GetRomAt(uint32_t /*address*/) { return 0; }
  [[nodiscard]] virtual int32_t GetValueAt(uint32_t address, bool isShort = true,
                                           bool isDecimal = true) = 0;
  [[nodiscard]] virtual int32_t GetByteAt(uint32_t address) = 0;
  virtual void WriteByteAt(uint32_t /*address*/, uint32_t /*value*/) {}
  virtual void UpdateSinglePlayer() {}
  virtual void WriteValueAt(uint32_t /*address*/, uint32_t /*value*/, bool /*isShort*/ = true) {}
  // The frame buffer as last filled: 240 rows of 320 RGB pixels, bottom row first.
  [[nodiscard]] virtual std::span<const uint8_t> GetFrameBuffer() const = 0;
  // Registers the core's notices with the scene's callback queue.
  virtual void RegisterDelegate() {}

  [[nodiscard]] const std::shared_ptr<engine::Texture>& GetCurrentTexture() const {
    return curTexture;
  }

 protected:
  std::shared_ptr<engine::Texture> curTexture;
};

}  // namespace tw
