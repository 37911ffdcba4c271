#include "frame/AudioController.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"
#include "utility/MySettings.h"

namespace tw {

namespace {
// The level stays in force for this run when it cannot be stored, so a failure is only logged.
void StoreLevel(float value) { Utility::MySettings::SetFloat(AudioController::MUS_KEY, value); }
}  // namespace

AudioController::AudioController() = default;
AudioController::~AudioController() = default;

void AudioController::RegisterInstance() {
  CindralSingleton<AudioController>::RegisterInstance();
  if (isDuplicate()) return;
  auto* device = Utility::MyDevice::Get();
  if (!sharedOutput_ && device && device->resources)
    ownOutput_ = std::make_unique<engine::AudioSystem>(*device->resources);
  if (auto* out = output()) {
    for (size_t i = 0; i < kSfxPaths.size(); ++i) {
      auto clip = out->LoadClip(kSfxPaths[i]);
      if (clip) {
        sfxClip_[i] = std::move(clip).value();
        sfxSet_[i] = true;
      } else {
        platform::Log(platform::LogLevel::Warning, "Audio", clip.error());
      }
    }
  }
  AddSnapshots();
  musicVolume_ = GetValue();
  if (auto* out = output()) out->SetMusicVolume(musicVolume_);
}

void AudioController::AddSnapshots() {
  auto& m = mixer();
  (void)m.AddSnapshot(kVolumeDown, {{std::string(engine::kMusicGroup), 0.0f}});
  (void)m.AddSnapshot(kVolumeUp, {{std::string(engine::kMusicGroup), 1.0f}});
}

void AudioController::Update() {
  // The host advances its own output; this one only what it opened itself.
  double dt = engine::Runtime::Get().time().unscaledDeltaTime;
  if (ownOutput_)
    ownOutput_->Update(dt);
  else if (!sharedOutput_)
    fallbackMixer_.Advance(dt);
}

void AudioController::FadeUp(float time) { (void)mixer().TransitionTo(kVolumeUp, time); }
void AudioController::FadeDown(float time) { (void)mixer().TransitionTo(kVolumeDown, time); }

void AudioController::PlayMusic(const MusicClip& sound) {
  StopAllTasks();  // the cross-fade is this component's only task
  isTransition_ = false;
  MusicClip next = sound;
  StartTask(CrossFade(std::move(next)));
}

engine::Task AudioController::CrossFade(MusicClip next) {
  isTransition_ = true;
  FadeDown(fadeTime_);
  co_await engine::Seconds(fadeTime_);
  StopMusic();
  musicClip_ = std::move(next);
  // Without a sound device the app runs on in silence.
  if (auto* out = output()) (void)out->PlayMusic(musicClip_.track, /*loop=*/true);
  musicPlaying_ = true;
  FadeUp(fadeTime_);
  co_await engine::Seconds(fadeTime_);
  isTransition_ = false;
}

void AudioController::StopMusic() {
  if (musicClip_.IsEmpty()) return;
  if (auto* out = output()) out->StopMusic();
  musicPlaying_ = false;
}

AudioElement& AudioController::FindFreeElement() {
  AudioElement* free = nullptr;
  for (auto& e : elements_)
    if (e && !e->IsPlaying()) free = e.get();
  if (free) return *free;
  auto& child = object().AddChild("AudioElement");
  auto& made = child.Add<AudioElement>();
  made.SetOwner(*this);
  elements_.emplace_back(&made);
  return made;
}

void AudioController::PlaySfx(const engine::AudioClip& clip) { FindFreeElement().Play(clip); }

void AudioController::PlaySfxIndex(int id) {
  AudioElement& player = FindFreeElement();
  if (id < 0 || id >= static_cast<int>(sfxClip_.size()) || !sfxSet_[static_cast<size_t>(id)])
    return;
  player.Play(sfxClip_[static_cast<size_t>(id)]);
  sfxPlayed.Raise(id);
}

void AudioController::SetSfxClip(SFX_ID id, engine::AudioClip clip) {
  auto i = static_cast<size_t>(id);
  sfxClip_[i] = std::move(clip);
  sfxSet_[i] = true;
}

void AudioController::SetMusicValue(float value) {
  StoreLevel(value);
  musicVolume_ = value;
  if (auto* out = output()) out->SetMusicVolume(value);
}

void AudioController::TurnOn() { StoreLevel(1); }
void AudioController::TurnOff() { StoreLevel(0); }
bool AudioController::IsTurnOn() const { return GetValue() > 0; }
float AudioController::GetValue() const { return Utility::MySettings::GetFloat(MUS_KEY, 1.0f); }

MusicClip AudioController::LoadMusic(std::string_view path) {
  auto* out = output();
  if (!out) return {std::string(path), {}};
  auto track = out->LoadMusic(path);
  if (!track) {
    platform::Log(platform::LogLevel::Warning, "Audio", track.error());
    return {};
  }
  return {std::string(path), std::move(track).value()};
}

}  // namespace tw
