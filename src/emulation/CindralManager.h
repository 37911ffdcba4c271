// The driver of one play session in the scene "Game": it creates the emulator and the emulation
// thread when the scene wakes, starts the cartridge (and a chosen state) on the first frame, puts
// the newest picture or the next rewind frame into the texture every frame, and is the one way
// the rest of the app pauses, resumes, saves, loads, reads memory and feeds input to the core.
// When the scene goes it stops the thread, shuts the core down and leaves no callback behind.
//
// Main thread only, except `State`, which the emulation thread reads and, at its end, writes.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "emulation/ConsoleState.h"
#include "emulation/SessionReport.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "frame/GameManager.h"
#include "platform/Result.h"

namespace tw {

class CindralUpdater;
class Emulator;
namespace engine {
class RawImage;
class Text;
class Texture;
}  // namespace engine

class CindralManager : public engine::Component {
 public:
  using SaveStateCompleted = std::function<void(bool status)>;

  static constexpr double START_HOLD_SECONDS = 10;
  static constexpr int32_t REWIND_SECONDS = 15;

  CindralManager();
  ~CindralManager() override;

  // Set by the scene: the picture that shows the emulator's texture, and an optional label for
  // the emulation thread's frame-rate message.
  engine::Ref<engine::RawImage> mainTexture;
  engine::Ref<engine::Text> txtFPS;

  [[nodiscard]] ConsoleState State() const { return state_.load(std::memory_order_acquire); }
  void SetState(ConsoleState state) { state_.store(state, std::memory_order_release); }

  // --- results of the start; raised on the first frame, kept for late readers
  engine::Signal<const SessionReport&> sessionProblem;
  [[nodiscard]] const std::vector<SessionReport>& Problems() const { return problems_; }

  // --- picture
  // The emulator's texture (320 x 240 RGB, bottom row first); none without a core.
  [[nodiscard]] std::shared_ptr<engine::Texture> GetCurrentTexture() const;
  // The frame buffer as last filled.
  [[nodiscard]] std::span<const uint8_t> GetRawImgData() const;
  [[nodiscard]] static int32_t GetCappedFPS() { return 60; }
  void SetFPS(int32_t fps);
  // The frame rate the session asks of the app's frame loop.
  [[nodiscard]] static int32_t TargetFrameRate() { return targetFrameRate_.load(); }

  // --- play
  void PauseGame();
  void ResumeGame();
  [[nodiscard]] bool IsPauseGame() const { return State() == ConsoleState::Pausing; }
  [[nodiscard]] bool IsInMultiplayerMode() const;
  // Starts rewind playback (from the rewind dialog, while paused); the session resumes from the
  // point playback reached once the history is used up.
  void PlayReWindVideo();
  [[nodiscard]] bool isPlayingRewindVideo() const { return isPlayingRewindVideo_; }
  void OnEnterBackGround();
  void OnEnterForeGround();
  void OnApplicationFocus(bool focusStatus);
  void AudioSessionInterruptionBegan(const std::string& empty);
  void AudioSessionInterruptionEnd(const std::string& empty);
  void SetButtonLayout(int32_t buttonLayout);
  void SendQuitMessage();
  void ClientReconnect();

  // --- input
  // The input controller's change callback: both arrays to the core, or player 1's to the relay.
  void CBInputHasChange();
  void SetInputControllerStatus(bool status);

  // --- states
  // Writes a state file; `callback` (when given) gets the result at once. A session whose core
  // has not started writes nothing and reports false.
  void SaveGame(const std::string& filePath, const SaveStateCompleted& callback);
  // Loads a state file; refused files are left untouched and reported (StateRefused).
  [[nodiscard]] bool LoadGame(const std::string& filePath);

  // --- memory
  [[nodiscard]] int32_t GetLocalKorvaneHighScore();
  [[nodiscard]] int32_t GetValueAtAddress(uint32_t address, bool isShort, bool isDecimal);
  void SetValueAtAddress(uint32_t address, uint32_t value, bool isShort);
  [[nodiscard]] int32_t GetByteAtAddress(uint32_t address);
  void SetByteAtAddress(uint32_t address, uint32_t value);
  // Patches two cartridge bytes: the value's low byte at the address, its high byte after it.
  [[nodiscard]] platform::Status ApplyQuickCheat(const std::string& addressString,
                                                 const std::string& valueString,
                                                 const std::string& description = {});
  engine::Task RevertROMValue(std::string description, uint32_t address, uint8_t value);
  // The digits of a value read as hexadecimal, taken as a decimal number; 0 with a digit A-F.
  [[nodiscard]] static int32_t HexDigitsAsDecimal(int32_t value);

  [[nodiscard]] Emulator* emulator() const { return emulator_.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The app's play mode; None without a game manager.
  [[nodiscard]] static GameManager::PlayingMode PlayMode();
  void Report(SessionReport::Problem problem, std::string reason);
  [[nodiscard]] bool CoreStarted() const;
  void StartThread();
  void EmulatorSetBramSavePath();
  void setBtnStart();
  void EndSession();

  std::atomic<ConsoleState> state_{ConsoleState::Idle};
  std::unique_ptr<Emulator> emulator_;
  std::unique_ptr<CindralUpdater> updater;
  std::thread cindralThread;
  std::mutex lockCindralObj;
  engine::Ref<GameManager> gameManager;
  bool useCindralThread = true;
  bool isPaused = false;
  bool isPlayingRewindVideo_ = false;
  bool ended_ = false;
  bool raised_ = false;
  int32_t WRAPPER_TARGET_FPS = 60;
  std::map<uint32_t, uint8_t> revertList;
  std::vector<SessionReport> problems_;
  static inline std::atomic<int32_t> targetFrameRate_{60};
};

}  // namespace tw
