// CindralManager: the session's life cycle, its frames and its thread.
#include "emulation/CindralManager.h"

#include "engine/core/Runtime.h"

#include "emulation/CindralUpdateMultiPlayer.h"
#include "emulation/CindralUpdateSingle.h"
#include "emulation/CoreLibrary.h"
#include "emulation/GameSave.h"
#include "emulation/IReWindFeature.h"
#include "emulation/SaveManager.h"
#include "emulation/ThreadPriority.h"
#include "emulation/ZarnKorvane.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "frame/EventManager.h"
#include "frame/GameConfigs.h"
#include "input/GameInputController.h"
#include "input/TouchControls.h"
#include "netplay/MultiplayerManager.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"

namespace tw {

namespace {
using Mode = GameManager::PlayingMode;
}  // namespace

GameManager::PlayingMode CindralManager::PlayMode() {
  GameManager* manager = GameManager::instance();
  return manager ? manager->ModePlay() : Mode::None;
}

CindralManager::CindralManager() = default;

// Covers a manager that goes without OnDestroy: destroying a std::thread that is still joinable
// terminates the process.
CindralManager::~CindralManager() { EndSession(); }

// Keeps the problem in any case, but raises it only once Start has set `raised_`. What Awake
// reports waits in `problems_` until Start raises it.
void CindralManager::Report(SessionReport::Problem problem, std::string reason) {
  platform::Log(platform::LogLevel::Error, "EMULATION", reason);
  problems_.push_back({problem, std::move(reason)});
  if (raised_) sessionProblem.Raise(problems_.back());
}

// Initing does not count: after a failed Start the emulator may exist, yet no cartridge runs in
// it.
bool CindralManager::CoreStarted() const {
  ConsoleState s = State();
  return emulator_ && (s == ConsoleState::Playing || s == ConsoleState::Pausing);
}

void CindralManager::Awake() {
  SetState(ConsoleState::Initing);
  gameManager = GameManager::instance();
  if (SaveManager* saves = SaveManager::instance()) saves->cindralManager = this;
  auto library = CoreLibrary::Shared();
  if (library) {
    emulator_ = std::make_unique<ZarnKorvane>(*library);
    emulator_->Init();
    EmulatorSetBramSavePath();
  } else {
    // A missing core does not stop the scene: the input callback is still installed, and the other
    // methods check `emulator_` themselves.
    Report(SessionReport::Problem::CoreMissing, library.error());
  }
  WRAPPER_TARGET_FPS = 60;
  SetFPS(WRAPPER_TARGET_FPS);
  // Comes after Init, because the updater is handed the emulator and the new thread begins to use
  // it at once.
  if (emulator_ && useCindralThread) StartThread();
  if (GameInputController* input = GameInputController::instance()) {
    input->SetEnabled(true);
    input->SetCBInputHasChange(engine::Bind(this, &CindralManager::CBInputHasChange));
  }
  // A touch of the screen brings the pad back after a gamepad took over.
  TouchControls::SetReEnableOnTouch(true);
}

void CindralManager::EmulatorSetBramSavePath() {
  // The cast gives null both for another kind of emulator and for none at all, so this one check
  // covers both.
  auto* bridge = dynamic_cast<ZarnKorvane*>(emulator_.get());
  GameSave* store = GameSave::Instance();
  if (bridge && store) bridge->EmulatorSetBramSavePath(store->GetBramSlotPath());
}

// The play mode is read once, here; a later change of mode does not swap the updater. Both kinds
// get `state_` itself, since an atomic cannot be copied, and so see what SetState writes.
void CindralManager::StartThread() {
  if (PlayMode() == Mode::Multiplayer_Online && MultiplayerManager::Instance()) {
    MultiplayerManager& relay = *MultiplayerManager::Instance();
    updater = std::make_unique<CindralUpdateMultiPlayer>(state_, relay, *emulator_);
    relay.sendReady();
  } else {
    updater = std::make_unique<CindralUpdateSingle>(state_, *emulator_);
  }
  // The thread holds a bare pointer to the updater, which must therefore live until EndSession has
  // joined the thread.
  cindralThread = std::thread([body = updater.get()] {
    (void)RaiseCurrentThreadPriority();
    body->Update();
  });
}

void CindralManager::Start() {
  raised_ = true;
  // Walks a copy, because a listener may cause a new Report, which would grow `problems_` during
  // the loop. With `raised_` already set, that report is raised by Report itself and not a second
  // time here.
  for (const auto& report : std::vector<SessionReport>(problems_)) sessionProblem.Raise(report);
  if (!emulator_) return;

  auto* device = Utility::MyDevice::Get();
  if (!device || !device->resources) {
    Report(SessionReport::Problem::CartridgeMissing, "no packaged resources to read the cartridge");
    return;
  }
  auto image = device->resources->Read(GameConfigs::selectedRomName);
  if (!image) {
    Report(SessionReport::Problem::CartridgeMissing,
           "the cartridge " + GameConfigs::selectedRomName + " is missing: " + image.error());
    return;
  }
  // Like the returns above, a refusal leaves the state at Initing, so Update draws nothing and
  // SaveGame reports false.
  if (!emulator_->StartGame(*image)) {
    Report(SessionReport::Problem::CartridgeRefused,
           "the core refused the cartridge " + GameConfigs::selectedRomName);
    return;
  }
  GameManager* manager = GameManager::instance();
  emulator_->EnableSound(manager ? manager->SOUND_ENABLE() : true);

  if (GameSave* store = GameSave::Instance()) {
    // Taking the path out clears it, so a chosen state is loaded once and not again by the next
    // session. A refused state is reported by LoadGame, and the game then starts from the
    // beginning.
    std::optional<std::string> pending = std::exchange(store->mCurFilePath, std::nullopt);
    if (pending && !pending->empty()) (void)LoadGame(*pending);
  }
  Mode mode = PlayMode();
  bool twoPlayers = mode == Mode::Multiplayer_Local || mode == Mode::Multiplayer_Online;
  if (auto* rewind = dynamic_cast<IReWindFeature*>(emulator_.get()); rewind && !twoPlayers)
    rewind->SetupGameReWind(REWIND_SECONDS);
  emulator_->UpdateSoundContext(true);
  if (engine::RawImage* picture = mainTexture.get()) {
    picture->SetTexture(emulator_->GetCurrentTexture());
    picture->SetBottomUp(true);
  }
  EventManager::TriggerEvent("ChangeFilter");
  if (twoPlayers) emulator_->RegisterDelegate();
  // Set only after texture, sound and rewind are ready, because Update renders and PauseGame acts
  // from this point on.
  SetState(ConsoleState::Playing);
  Invoke(START_HOLD_SECONDS, engine::BindFn<void()>(this, [this] { setBtnStart(); }));
}

void CindralManager::Update() {
  if (!emulator_) return;
  // Checked before the state, because playback runs while the session is paused and the Playing
  // test below would skip it.
  if (isPlayingRewindVideo_) {
    auto* rewind = dynamic_cast<IReWindFeature*>(emulator_.get());
    if (!rewind) {
      isPlayingRewindVideo_ = false;
      ResumeGame();
    } else {
      {
        std::lock_guard guard(lockCindralObj);
        // True means a rewind frame was shown, and the normal rendering is skipped for this frame.
        // False means the history is used up.
        if (rewind->RenderFrameRewindBuffer()) {
          engine::Runtime::Get().MarkDirty();
          return;
        }
        isPlayingRewindVideo_ = false;
      }
      {
        std::lock_guard guard(lockCindralObj);
        // Must come before ResumeGame, so that play goes on from the point the playback reached
        // and not from where the game was paused.
        rewind->LoadGameReWindState();
      }
      ResumeGame();
    }
  }
  if (State() != ConsoleState::Playing) return;
  {
    std::lock_guard guard(lockCindralObj);
    if (emulator_->Render()) engine::Runtime::Get().MarkDirty();
  }
  // Sets the text only when the label is visible and the message has changed, which spares a label
  // update on every frame.
  if (engine::Text* label = txtFPS.get(); label && updater && label->object().activeInHierarchy() &&
                                          label->text() != updater->fpsMessage)
    label->SetText(updater->fpsMessage);
}

void CindralManager::OnDestroy() { EndSession(); }

// Reached from both OnDestroy and the destructor; `ended_` turns the second call into a no-op. The
// order matters: stop flag, join, then Destroyed, because the thread works on the emulator until
// it has ended. The join blocks the main thread until the updater's loop returns.
void CindralManager::EndSession() {
  if (ended_) return;
  ended_ = true;
  if (updater) updater->threadShouldStop.store(true, std::memory_order_release);
  if (cindralThread.joinable()) cindralThread.join();
  if (emulator_) emulator_->Destroyed();
  if (GameManager* manager = GameManager::instance()) manager->SetModePlay(Mode::None);
  // START must not stay held back for the next session, however early this one ended.
  GameConfigs::isInteractableStart = true;
  // The callback is bound to this manager and must not outlive it.
  if (GameInputController* input = GameInputController::instance()) input->SetCBInputHasChange({});
  // Written after the join, so it replaces whatever state the emulation thread left at its end.
  SetState(ConsoleState::Idle);
}

// Runs once, START_HOLD_SECONDS after a successful Start, and lifts the hold on START if a
// two-player session still has it.
void CindralManager::setBtnStart() {
  Mode mode = PlayMode();
  if ((mode == Mode::Multiplayer_Local || mode == Mode::Multiplayer_Online) &&
      !GameConfigs::isInteractableStart)
    GameConfigs::isInteractableStart = true;
}

std::shared_ptr<engine::Texture> CindralManager::GetCurrentTexture() const {
  return emulator_ ? emulator_->GetCurrentTexture() : nullptr;
}

std::span<const uint8_t> CindralManager::GetRawImgData() const {
  if (!emulator_) return {};
  return emulator_->GetFrameBuffer();
}

void CindralManager::SetFPS(int32_t fps) { targetFrameRate_.store(fps); }

}  // namespace tw
