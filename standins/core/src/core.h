// The console core behind jorvane.h: one session at a time, one lock around everything the
// emulation thread and the main thread share (the state, the cartridge, the frames, the
// rewind history, the battery record). A step holds the lock for well under a millisecond;
// waits (pacing, pause, the link peer's pad) never hold it.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "audio.h"
#include "cartridge.h"
#include "machine.h"
#include "rewind.h"

namespace core {

class Core {
 public:
  static Core& Get();

  void Init();
  void Shutdown();
  void SetBramPath(const char* path);
  bool Start(const uint8_t* data, int32_t size);
  void LoadBram();
  void SaveBram();

  void Update();
  void UpdateInMicro(int32_t micros);
  void UpdateSingle();
  void Pause();
  void Resume();
  void SetBackground(bool background);

  void CopyFrame(uint8_t* buffer, int32_t width, int32_t height);
  void EnableSound(bool on);
  void SetFocus(bool focus);

  void Input(const uint8_t* p1, const uint8_t* p2);
  void InputOne(int player, const uint8_t* pad);
  void SixButton(bool on);

  void SetupRewind(int32_t seconds);
  bool RewindFrame(uint8_t* buffer, int32_t width, int32_t height);
  void LoadRewind();

  void GetState(uint8_t* out);
  void SetState(const uint8_t* in);
  bool Save(const char* path);
  bool Load(const char* path, int32_t crc);

  int32_t ValueAt(uint32_t address, bool isShort, bool isDecimal);
  void WriteValue(uint32_t address, uint32_t value, bool isShort);
  uint8_t RomAt(uint32_t address);
  void WriteRom(uint32_t address, uint8_t value);

  // Hooks of the local link (see link.h).
  bool CaptureForLink(Machine& out);
  bool ApplyFromLink(const Machine& state);

  // Bytes the rewind history holds, for the benchmark's figure.
  size_t RewindBytes();

 private:
  using Clock = std::chrono::steady_clock;

  bool EndSession();
  bool StepOnce(std::chrono::milliseconds linkWait);
  void StepLocked();
  void Present();  // draws the current state into the front frame
  uint8_t* RamByte(uint32_t address);
  int Record() const;
  std::string BramFile() const;

  std::mutex mu_;
  std::condition_variable cv_;
  bool inited_ = false, started_ = false, paused_ = false, background_ = false;
  bool soundOn_ = true, focus_ = false, sixButton_ = false, unpaced_ = false;
  std::optional<Cartridge> cart_;
  std::unique_ptr<Machine> machine_ = std::make_unique<Machine>();
  std::unique_ptr<Machine> scratch_ = std::make_unique<Machine>();
  std::array<std::vector<uint8_t>, 2> frames_;
  int front_ = 0;
  int record_ = 0;
  std::string bramPath_;
  Rewind rewind_;
  Audio audio_;
  Clock::time_point epoch_;
  uint64_t ticks_ = 0;
};

}  // namespace core
