/*
 * Runs one console session: it steps the machine, renders and paces frames, and moves states,
 * records and memory values in and out. The update calls go through StepOnce, which gathers the
 * pads, and StepLocked, which advances the machine, draws, records rewind history and plays sound.
 * Init must come first and Start second; most calls do nothing until then. While started_ is true,
 * cart_ holds a cartridge, which is why the methods test started_ under mu_ before using it. Slow
 * file work happens outside the lock, followed by a fresh check that the same cartridge is still
 * running.
 */
#include "core.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "../include/jorvane.h"
#include "files.h"
#include "game.h"
#include "link.h"
#include "render.h"

namespace core {
namespace {

using namespace std::chrono_literals;
constexpr auto kFrameTime = std::chrono::nanoseconds(1'000'000'000 / 60);

// A pad as the game reads it: with the six-button pad X, Y and Z add to A, B and C; the
// three-button pad has no X, Y or Z. Done here, before the pad enters the state, so the two
// consoles of a link agree whatever pad each player holds.
void PadFromInput(const uint8_t* in, bool six, uint8_t* out) {
  // Copies all keys first, then folds X, Y and Z in and clears them, so the game never sees them
  // with either pad. Holding only X on a six-button pad arrives as A.
  std::memcpy(out, in, kPadKeys);
  if (six) {
    out[kA] |= in[kX], out[kB] |= in[kY], out[kC] |= in[kZ];
  }
  out[kX] = out[kY] = out[kZ] = 0;
}

}  // namespace

Core& Core::Get() {
  static Core* core = new Core;  // never destroyed: threads of the host app may outlive exit
  return *core;
}

void Core::Init() {
  // Must run before the lock is taken, since EndSession locks the same non-recursive mutex.
  EndSession();  // a second InitJorvane starts afresh, but keeps the link the menus made
  std::lock_guard lock(mu_);
  inited_ = true;
  started_ = paused_ = background_ = false;
  record_ = 0;
  bramPath_.clear();
  soundOn_ = true;
  focus_ = false;
  const char* unpaced = std::getenv("JORVANE_UNPACED");
  unpaced_ = unpaced && std::strcmp(unpaced, "1") == 0;
  // Allocated and zeroed here, so CopyFrame has a full frame to copy even before Start.
  for (auto& f : frames_) f.assign(size_t(kFrameBytes), 0);
  Link::Get().SetHooks({[](Machine& out) { return Get().CaptureForLink(out); },
                        [](const Machine& s) { return Get().ApplyFromLink(s); }});
}

// Returns whether there was a session to end, so Shutdown tears the link down only in that case.
// The notification wakes an update that is waiting for its next frame.
bool Core::EndSession() {
  std::lock_guard lock(mu_);
  if (!inited_) return false;
  inited_ = started_ = false;
  audio_.Close();
  rewind_.Disarm();
  cart_.reset();
  cv_.notify_all();
  return true;
}

void Core::Shutdown() {
  if (!EndSession()) return;
  // Outside our lock: the link thread may be waiting for it in a hook.
  Link& link = Link::Get();
  link.Teardown();
  for (int n = 0; n < int(Notice::kCount); ++n) link.SetNotice(Notice(n), nullptr, nullptr);
}

void Core::SetBramPath(const char* path) {
  if (!path) return;
  std::lock_guard lock(mu_);
  if (!inited_) return;
  bramPath_ = path;
}

// A trailing slash marks a directory even if it does not exist yet: "saves/" gives
// "saves/Bram.sav". Without the slash, an existing directory gets the file name added, and
// anything else is taken as the file itself. The caller holds mu_.
std::string Core::BramFile() const {
  if (bramPath_.empty()) return {};
  struct stat st {};
  if (bramPath_.back() == '/') return bramPath_ + "Bram.sav";
  if (stat(bramPath_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return bramPath_ + "/Bram.sav";
  return bramPath_;
}

bool Core::Start(const uint8_t* data, int32_t size) {
  if (!data || size <= 0) return false;
  // Parsed before the lock, so a running session is not held up, and a refused image leaves it
  // untouched.
  auto cart = Cartridge::FromImage(data, size_t(size), true);
  if (!cart) return false;
  std::lock_guard lock(mu_);
  if (!inited_) return false;
  cart_ = std::move(cart);
  PowerOn(*machine_, *cart_);
  // The history belongs to the previous run and must not be restored into this one.
  rewind_.Disarm();
  started_ = true;
  paused_ = false;
  epoch_ = Clock::now(), ticks_ = 0;
  Present();
  Link::Get().SetLocalCart(cart_->id);
  return true;
}

// The score in RAM is BCD and is converted before comparing. The caller holds mu_.
int Core::Record() const {
  return std::max(record_, machine_ ? FromBcd(machine_->ram.highScore) : 0);
}

void Core::LoadBram() {
  std::string file;
  uint32_t id;
  {
    std::lock_guard lock(mu_);
    if (!started_) return;
    file = BramFile();
    id = cart_->id;
  }
  if (file.empty()) return;
  auto bytes = ReadSmallFile(file, kMaxBramFile);
  auto record = bytes ? DecodeBramFile(*bytes, id) : std::nullopt;
  if (!record) return;
  std::lock_guard lock(mu_);
  // The cartridge may have been replaced while the file was read; its record must not go to
  // another game.
  if (!started_ || cart_->id != id) return;
  record_ = int(*record);
  Present();
}

void Core::SaveBram() {
  std::string file;
  uint32_t id;
  int best;
  {
    std::lock_guard lock(mu_);
    if (!started_) return;
    file = BramFile();
    id = cart_->id;
    best = Record();
  }
  if (file.empty()) return;
  // Never lower what is stored, whatever state this session came from.
  auto bytes = ReadSmallFile(file, kMaxBramFile);
  auto stored = bytes ? DecodeBramFile(*bytes, id) : std::nullopt;
  // With 9000 stored and 7500 here, nothing is written and 9000 becomes the record of this
  // session. If the write fails, record_ stays as it was.
  if (stored && int(*stored) >= best) {
    best = int(*stored);
  } else if (!WriteFileAtomically(file, EncodeBramFile(id, uint32_t(best)))) {
    return;
  }
  std::lock_guard lock(mu_);
  if (started_ && cart_->id == id) record_ = std::max(record_, best);
}

// The caller holds mu_. Used after the state was replaced rather than stepped, so no frame is
// swapped.
void Core::Present() { RenderFrame(*machine_, *cart_, Record(), frames_[size_t(front_)].data()); }

void Core::StepLocked() {
  StepFrame(*machine_, *cart_);
  // Draws into the hidden frame and swaps afterwards, so front_ always names a finished picture.
  // The sound call comes after the step and so plays the registers of the new frame.
  const int back = 1 - front_;
  RenderFrame(*machine_, *cart_, Record(), frames_[size_t(back)].data());
  front_ = back;
  rewind_.Record(*machine_);
  if (soundOn_ && focus_ && !background_) audio_.PlayFrame(machine_->ram.game.sound, *cart_);
}

// Returns true only if a frame was stepped. Alone, the pads are already in the state. On the link,
// the frame number is noted, the pads for it are awaited without the lock, and the step goes ahead
// only if the state is still the one they were meant for.
bool Core::StepOnce(std::chrono::milliseconds linkWait) {
  Link& link = Link::Get();
  if (!link.TwoPlayerMode()) {
    std::lock_guard lock(mu_);
    if (!started_) return false;
    StepLocked();
    return true;
  }
  uint32_t frame;
  {
    std::lock_guard lock(mu_);
    if (!started_) return false;
    frame = machine_->ram.frame;
  }
  uint8_t p1[kPadKeys], p2[kPadKeys];
  uint64_t generation;
  if (!link.PadsFor(frame, linkWait, p1, p2, generation)) return false;
  std::lock_guard lock(mu_);
  // A resync may have replaced the state while we waited for the pads.
  if (!started_ || machine_->ram.frame != frame || link.Generation() != generation) return false;
  std::memcpy(machine_->ram.pads[0], p1, kPadKeys);
  std::memcpy(machine_->ram.pads[1], p2, kPadKeys);
  StepLocked();
  return true;
}

void Core::Update() {
  {
    std::unique_lock lock(mu_);
    if (!started_ || paused_ || background_) {
      // Waiting, not spinning; bounded so that the caller's loop can see its stop flag.
      cv_.wait_for(lock, 50ms);
      // Restarting the count here keeps the time spent paused from being made up by a burst of
      // fast frames.
      epoch_ = Clock::now(), ticks_ = 0;
      return;
    }
  }
  if (!StepOnce(20ms)) return;
  std::unique_lock lock(mu_);
  if (unpaced_) return;
  const auto now = Clock::now();
  // Each target is counted from the epoch, not from the last wake-up, so small delays do not add
  // up: tick 60 is due 999999960 ns after it. A frame less than 100 ms late does not wait, which
  // lets play catch up.
  auto target = epoch_ + kFrameTime * int64_t(++ticks_);
  if (now > target + 100ms || now + 100ms < epoch_) {  // fell far behind: start counting afresh
    epoch_ = now, ticks_ = 0;
    return;
  }
  // The wait releases the lock, and a pause, the background or the end of the session cuts it
  // short.
  cv_.wait_until(lock, target, [&] { return !started_ || paused_ || background_; });
}

void Core::UpdateInMicro(int32_t micros) {
  // The deadline is fixed before the step, so the step's own time counts: 16000 microseconds with
  // a 3 ms step leaves 13 ms of waiting. Negative values become 0 and the upper limit is one
  // second. Unlike Update, this steps even while paused.
  const auto until = Clock::now() + std::chrono::microseconds(std::clamp(micros, 0, 1'000'000));
  StepOnce(20ms);
  std::unique_lock lock(mu_);
  if (!unpaced_) cv_.wait_until(lock, until, [&] { return !started_; });
}

// No pacing and no pause check, so single frames can be stepped during a pause.
void Core::UpdateSingle() { StepOnce(50ms); }

void Core::Pause() {
  {
    std::lock_guard lock(mu_);
    if (!started_) return;
    paused_ = true;
    cv_.notify_all();
  }
  Link::Get().LocalPaused();
}

void Core::Resume() {
  {
    std::lock_guard lock(mu_);
    if (!started_) return;
    paused_ = false;
    epoch_ = Clock::now(), ticks_ = 0;
    cv_.notify_all();
  }
  Link::Get().LocalResumed();
}

void Core::SetBackground(bool background) {
  std::lock_guard lock(mu_);
  if (!inited_) return;
  // Kept apart from paused_, so coming back to the foreground does not undo a pause.
  background_ = background;
  epoch_ = Clock::now(), ticks_ = 0;
  cv_.notify_all();
}

void Core::CopyFrame(uint8_t* buffer, int32_t width, int32_t height) {
  // There is no scaling: any other size leaves the buffer untouched.
  if (!buffer || width != kScreenW || height != kScreenH) return;
  std::lock_guard lock(mu_);
  if (!inited_) return;
  std::memcpy(buffer, frames_[size_t(front_)].data(), size_t(kFrameBytes));
}

void Core::EnableSound(bool on) {
  std::lock_guard lock(mu_);
  soundOn_ = on;
}

void Core::SetFocus(bool focus) {
  std::lock_guard lock(mu_);
  focus_ = focus;
}

void Core::Input(const uint8_t* p1, const uint8_t* p2) {
  std::lock_guard lock(mu_);
  if (!started_) return;
  if (Link::Get().TwoPlayerMode()) {
    // On the link only this console's own player goes out; the peer supplies the other.
    if (p1) {
      uint8_t pad[kPadKeys];
      PadFromInput(p1, sixButton_, pad);
      Link::Get().SetLocalPad(pad);
    }
    return;
  }
  // A null pad leaves that player's last keys in place.
  if (p1) PadFromInput(p1, sixButton_, machine_->ram.pads[0]);
  if (p2) PadFromInput(p2, sixButton_, machine_->ram.pads[1]);
}

void Core::InputOne(int player, const uint8_t* pad) {
  std::lock_guard lock(mu_);
  if (!started_ || !pad) return;
  // The mask keeps the index at 0 or 1 for any player number.
  PadFromInput(pad, sixButton_, machine_->ram.pads[player & 1]);
}

void Core::SixButton(bool on) {
  std::lock_guard lock(mu_);
  sixButton_ = on;
  if (started_) machine_->ram.padType = on ? 6 : 3;
}

void Core::SetupRewind(int32_t seconds) {
  std::lock_guard lock(mu_);
  if (started_) rewind_.Arm(seconds);
}

bool Core::RewindFrame(uint8_t* buffer, int32_t width, int32_t height) {
  if (!buffer || width != kScreenW || height != kScreenH) return false;
  std::lock_guard lock(mu_);
  // Unpacks the past state into scratch_, so browsing the history changes neither the running
  // machine nor the front frame. LoadRewind is what puts a past state into play.
  if (!started_ || !rewind_.Next(*scratch_)) return false;
  RenderFrame(*scratch_, *cart_, Record(), buffer);
  return true;
}

void Core::LoadRewind() {
  std::lock_guard lock(mu_);
  if (started_ && rewind_.Restore(*machine_)) Present();
}

size_t Core::RewindBytes() {
  std::lock_guard lock(mu_);
  return rewind_.Bytes();
}

void Core::GetState(uint8_t* out) {
  if (!out) return;
  std::lock_guard lock(mu_);
  if (started_) std::memcpy(out, machine_.get(), kStateSize);
}

void Core::SetState(const uint8_t* in) {
  if (!in) return;
  // The bytes go into a Machine of their own first, since they may have any alignment and must
  // pass IsStateFor before they replace the running state.
  auto incoming = std::make_unique<Machine>();
  std::memcpy(incoming.get(), in, kStateSize);
  std::lock_guard lock(mu_);
  if (!started_ || !IsStateFor(*incoming, cart_->id)) return;
  *machine_ = *incoming;
  Present();
}

bool Core::Save(const char* path) {
  if (!path || !*path) return false;
  // A copy is taken under the lock; encoding and writing then work on it while play goes on.
  auto copy = std::make_unique<Machine>();
  {
    std::lock_guard lock(mu_);
    if (!started_) return false;
    *copy = *machine_;
  }
  const Bytes file = EncodeStateFile(*copy);
  return !file.empty() && WriteFileAtomically(path, file);
}

bool Core::Load(const char* path, int32_t crc) {
  // The caller passes a fixed constant, not a sum over the file. The cast lets a value with the
  // top bit set match despite the signed parameter.
  if (!path || uint32_t(crc) != JORVANE_STATE_CRC) return false;
  uint32_t id;
  {
    std::lock_guard lock(mu_);
    if (!started_) return false;
    id = cart_->id;
  }
  auto bytes = ReadSmallFile(path, kMaxStateFile);
  auto loaded = std::make_unique<Machine>();
  if (!bytes || !DecodeStateFile(*bytes, id, *loaded)) return false;
  std::lock_guard lock(mu_);
  if (!started_ || cart_->id != id) return false;
  *machine_ = *loaded;
  Present();
  return true;
}

// Returns null outside work RAM or without a session. Testing the lower bound first keeps the
// subtraction from wrapping. The caller holds mu_, and the pointer is good only for that long.
uint8_t* Core::RamByte(uint32_t address) {
  if (!started_ || address < kWorkRamBase || address - kWorkRamBase >= kWorkRamSize) return nullptr;
  return reinterpret_cast<uint8_t*>(&machine_->ram) + (address - kWorkRamBase);
}

int32_t Core::ValueAt(uint32_t address, bool isShort, bool isDecimal) {
  std::lock_guard lock(mu_);
  uint8_t* hi = RamByte(address);
  uint8_t* lo = isShort ? RamByte(address + 1) : nullptr;
  if (!hi || (isShort && !lo)) return 0;
  // Shorts have the high byte first: 0x01, 0x2C reads as 300, and with isDecimal as 0x300. A short
  // whose second byte lies past the end of RAM reads as 0.
  int32_t value = isShort ? (*hi << 8 | *lo) : *hi;
  if (isDecimal) {  // binary to BCD, four bits a digit
    int32_t bcd = 0;
    for (int shift = 0; value; shift += 4, value /= 10) bcd |= (value % 10) << shift;
    value = bcd;
  }
  return value;
}

void Core::WriteValue(uint32_t address, uint32_t value, bool isShort) {
  std::lock_guard lock(mu_);
  if (isShort) {
    uint8_t* hi = RamByte(address);
    uint8_t* lo = RamByte(address + 1);
    // Writes both bytes or neither.
    if (hi && lo) *hi = uint8_t(value >> 8), *lo = uint8_t(value);
  } else if (uint8_t* b = RamByte(address)) {
    *b = uint8_t(value);
  }
}

uint8_t Core::RomAt(uint32_t address) {
  std::lock_guard lock(mu_);
  if (!started_ || address >= cart_->image.size()) return 0;
  return cart_->image[address];
}

void Core::WriteRom(uint32_t address, uint8_t value) {
  std::lock_guard lock(mu_);
  if (!started_ || address >= cart_->image.size()) return;
  // Patches a copy and parses it whole, so a change that breaks the image is dropped and the old
  // cartridge plays on. The new Cartridge keeps the patched bytes, so later patches build on
  // earlier ones.
  std::vector<uint8_t> patched = cart_->image;
  patched[address] = value;
  auto parsed = Cartridge::FromImage(patched.data(), patched.size(), false);
  if (!parsed) return;
  // Needed because FromImage reads the id from the header, which the patch may have hit; saved
  // states and records are matched by it.
  parsed->id = cart_->id;  // a patch does not make it another cartridge
  cart_ = std::move(parsed);
}

bool Core::CaptureForLink(Machine& out) {
  std::lock_guard lock(mu_);
  if (!started_) return false;
  out = *machine_;
  // Done under the same lock as the copy, so no step can come between the state sent and the frame
  // its pads start from.
  Link::Get().ResetPads(machine_->ram.frame);
  return true;
}

bool Core::ApplyFromLink(const Machine& state) {
  std::lock_guard lock(mu_);
  // A state for another cartridge is refused before anything changes.
  if (!started_ || !IsStateFor(state, cart_->id)) return false;
  *machine_ = state;
  Present();
  Link::Get().ResetPads(state.ram.frame);
  return true;
}

}  // namespace core
