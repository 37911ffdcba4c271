// The core's library through the system's dynamic loader; the one place that loads code.
#include "emulation/CoreLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace tw {

namespace {

// The type of the slot decides the cast, and dlsym cannot check it against the real function: the
// table's declarations must match the core's. Only the first missing name is kept, and its slot is
// left as it was.
template <class Fn>
bool Resolve(void* handle, const char* name, Fn& slot, std::string& missing) {
  void* symbol = dlsym(handle, name);
  if (!symbol) {
    if (missing.empty()) missing = name;
    return false;
  }
  slot = reinterpret_cast<Fn>(symbol);
  return true;
}

}  // namespace

// Gives back this object's hold on the library. Because of RTLD_NODELETE in Open, the code stays
// mapped.
CoreLibrary::~CoreLibrary() {
  if (handle_) dlclose(handle_);
}

platform::Result<std::shared_ptr<CoreLibrary>> CoreLibrary::Open(
    const std::filesystem::path& path) {
  // Never unloaded: the core keeps process-wide state (its link thread among it) that must
  // outlive any one session and every handle to it.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) {
    // Read once into a variable, because dlerror clears its message when read and may return null.
    const char* why = dlerror();
    return platform::Fail("cannot load the console core " + path.string() + ": " +
                          (why ? why : "unknown error"));
  }
  std::shared_ptr<CoreLibrary> library(new CoreLibrary());
  // Handed over before the lookups, so that the failure return below closes the handle through the
  // destructor.
  library->handle_ = handle;
  library->path_ = path;
  JorvaneApi& a = library->api_;
  std::string missing;
// One name serves as both the symbol looked up and the field filled, so the two must be spelt
// alike: LoadBram looks up "LoadBram" and fills a.LoadBram.
#define TW_RESOLVE(name) Resolve(handle, #name, a.name, missing)
  TW_RESOLVE(InitJorvane);
  TW_RESOLVE(ShutDownJorvane);
  TW_RESOLVE(SetBramSavePath);
  TW_RESOLVE(StartGameJorvane);
  TW_RESOLVE(LoadBram);
  TW_RESOLVE(SaveBram);
  TW_RESOLVE(UpdateJorvane);
  TW_RESOLVE(UpdateInMicroJorvane);
  TW_RESOLVE(UpdateSinglePlayJorvane);
  TW_RESOLVE(OnPauseJorvane);
  TW_RESOLVE(OnResumeJorvane);
  TW_RESOLVE(OnEnterBackGroundJorvane);
  TW_RESOLVE(OnEnterForeGroundJorvane);
  TW_RESOLVE(GetFrameBufferJorvane);
  TW_RESOLVE(EnableSoundJorvane);
  TW_RESOLVE(UpdateContext);
  TW_RESOLVE(UpdateInputJorvane);
  TW_RESOLVE(UpdateInputP1Jorvane);
  TW_RESOLVE(UpdateInputP2Jorvane);
  TW_RESOLVE(EnableSixButtonControllJorvane);
  TW_RESOLVE(SetupGameReWindStateJorvane);
  TW_RESOLVE(GetFrameRewindBufferJorvane);
  TW_RESOLVE(LoadGameReWindStateJorvane);
  TW_RESOLVE(GetStateJorvane);
  TW_RESOLVE(SetStateJorvane);
  TW_RESOLVE(SaveGameJorvane);
  TW_RESOLVE(LoadGameJorvane);
  TW_RESOLVE(LZ4Compress);
  TW_RESOLVE(LZ4DeCompress);
  TW_RESOLVE(GetValueAtJorvane);
  TW_RESOLVE(WriteValueAtJorvane);
  TW_RESOLVE(GetByteAtJorvane);
  TW_RESOLVE(WriteByteAtJorvane);
  TW_RESOLVE(GetRomAtJorvane);
  TW_RESOLVE(WriteRomAtJorvane);
  TW_RESOLVE(IsInMultiplayerModeJorvane);
  TW_RESOLVE(SendQuitMessageToOther);
  TW_RESOLVE(ClientReConnectJorvane);
  TW_RESOLVE(SetShowWaitingDialogFunc);
  TW_RESOLVE(SetCloseWaitingDialogFunc);
  TW_RESOLVE(SetShowWaitingDialogWithCodeFunc);
  TW_RESOLVE(SetShowWaitingDialogWithRetryFunc);
  TW_RESOLVE(SetShowWrongRomNameDialogFunc);
  TW_RESOLVE(CreateServerJorvane);
  TW_RESOLVE(CreateClientJorvane);
  TW_RESOLVE(WaitingForClientConnectedJorvane);
  TW_RESOLVE(IsClientConnectedJorvane);
  TW_RESOLVE(IsClientConnectedtoServerJorvane);
  TW_RESOLVE(ForcedOnlineThreadUpdateJorvane);
  TW_RESOLVE(SetEmulatorForMultiPlayerJorvane);
  TW_RESOLVE(DestroyedClientServerJorvane);
#undef TW_RESOLVE
  // One missing entry point refuses the whole library, so callers can use any function in the
  // table without a null check.
  if (!missing.empty())
    return platform::Fail("the console core " + path.string() + " has no entry point " + missing);
  return library;
}

// A non-empty TW_CORE_LIBRARY wins. Otherwise the path starts from the program's own folder, so
// /opt/app/bin/game gives /opt/app/bin/../lib/libjOrvaneDX.so. If the link cannot be read, the
// current folder takes its place.
std::filesystem::path CoreLibrary::DefaultPath() {
  if (const char* chosen = std::getenv("TW_CORE_LIBRARY"); chosen && *chosen) return chosen;
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  std::filesystem::path folder = error ? std::filesystem::current_path(error) : exe.parent_path();
  return folder / ".." / "lib" / "libjOrvaneDX.so";
}

// The lock is held while opening, so two threads asking at once get the same library. A success is
// kept for the rest of the process, and later changes to the default path have no effect. A
// failure is not kept, so the next call tries again.
platform::Result<std::shared_ptr<CoreLibrary>> CoreLibrary::Shared() {
  static std::mutex lock;
  static std::shared_ptr<CoreLibrary> shared;
  std::lock_guard guard(lock);
  if (shared) return shared;
  auto opened = Open(DefaultPath());
  if (!opened) return platform::Fail(opened.error());
  shared = *opened;
  return shared;
}

}  // namespace tw
