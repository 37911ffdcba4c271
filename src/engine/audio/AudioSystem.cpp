/*
 * Plays decoded effects and one streamed music track through SDL_mixer, and turns the Mixer's
 * group volumes into its integer levels. One AudioDevice is shared by the AudioSystem and the data
 * behind each loaded clip and track, so the output closes only when the last of them is gone.
 * Loading ties the decoded sound to that device; playing starts it and then has ApplyVolumes send
 * the level. If the device did not open, device_ is null and calls return before they reach
 * SDL_mixer.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include <fmt/format.h>

#include "platform/Log.h"

namespace tw::engine {
namespace {

constexpr std::string_view kTag = "AUDIO";
// SDL_mixer has one output per process; a second AudioSystem stays silent.
std::atomic<bool> deviceTaken{false};

// Scales 0 to 1 onto SDL_mixer's 0 to 128, rounding to nearest: an effect at 0.5 under a group at
// 0.5 arrives as 0.25 and gives 32.
int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

struct AudioDevice {
  AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  // Runs when the last holder lets go, which may be a clip that outlives the AudioSystem. The
  // claim is given back last, so a new device cannot open while this one is still closing.
  ~AudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceTaken.store(false);
  }

  static std::shared_ptr<AudioDevice> Open() {
    if (deviceTaken.exchange(true)) {
      platform::Log(platform::LogLevel::Warning, kTag, "sound is already open; this one is silent");
      return nullptr;
    }
    // The output is claimed from here on, so a failing step must undo the steps before it and
    // store false, or no later AudioSystem could get sound.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      platform::Log(platform::LogLevel::Warning, kTag,
                    fmt::format("no sound, running silent: {}", SDL_GetError()));
      deviceTaken.store(false);
      return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      platform::Log(platform::LogLevel::Warning, kTag,
                    fmt::format("no sound device, running silent: {}", Mix_GetError()));
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      deviceTaken.store(false);
      return nullptr;
    }
    // OGG support is optional at build time of SDL_mixer; WAV always works.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
      platform::Log(platform::LogLevel::Warning, kTag, "OGG music is not available");
    auto device = std::make_shared<AudioDevice>();
    Mix_QuerySpec(&device->frequency, &device->format, &device->channels);
    Mix_AllocateChannels(AudioSystem::kChannels);
    return device;
  }

  double Seconds(uint32_t bytes) const {
    // A frame is one sample for each channel: 16-bit stereo takes 4 bytes, so at 44100 Hz 176400
    // bytes last 1 second.
    const int frameBytes = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    return frameBytes > 0 && frequency > 0 ? double(bytes) / frameBytes / frequency : 0.0;
  }

  int frequency = 0;
  uint16_t format = 0;
  int channels = 0;
};

struct AudioClip::Data {
  Data(std::shared_ptr<AudioDevice> device, Mix_Chunk* chunk)
      : device(std::move(device)), chunk(chunk) {}
  Data(const Data&) = delete;
  Data& operator=(const Data&) = delete;
  // Mix_FreeChunk also stops channels playing the chunk, and PlayEffect keeps no copy of the clip,
  // so the caller must hold one for as long as the effect should sound.
  ~Data() { Mix_FreeChunk(chunk); }
  std::shared_ptr<AudioDevice> device;  // declared first: closes after the chunk
  Mix_Chunk* chunk;
};

Mix_Chunk* AudioClip::Chunk() const { return data_ ? data_->chunk : nullptr; }

struct MusicTrack::Data {
  Data(std::shared_ptr<AudioDevice> device, std::vector<uint8_t> bytes)
      : device(std::move(device)), bytes(std::move(bytes)) {}
  Data(const Data&) = delete;
  Data& operator=(const Data&) = delete;
  // The body runs before the members are destroyed, so the music is freed while its bytes and the
  // device still exist. After a failed decode music is null.
  ~Data() {
    if (music) Mix_FreeMusic(music);
  }
  std::shared_ptr<AudioDevice> device;
  std::vector<uint8_t> bytes;  // SDL_mixer streams from these while the track plays
  Mix_Music* music = nullptr;
};

AudioSystem::AudioSystem(const platform::Resources& resources)
    : resources_(resources),
      device_(AudioDevice::Open()),
      effectVolumes_(kChannels, 1.0f),
      appliedEffects_(kChannels, -1) {
  ApplyVolumes();
}

AudioSystem::~AudioSystem() {
  if (device_) {
    // Clips held elsewhere can keep the device open past this point, so the sound is stopped
    // explicitly.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
}

platform::Result<AudioClip> AudioSystem::LoadClip(std::string_view path) {
  // Read before the check for silence, so a missing resource is reported even without a device.
  auto bytes = resources_.Read(path);
  if (!bytes) return platform::Fail(bytes.error());
  if (!device_) return AudioClip();
  if (bytes->size() > static_cast<size_t>(INT32_MAX))
    return platform::Fail(fmt::format("sound {} is too large", path));
  SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  Mix_Chunk* chunk = Mix_LoadWAV_RW(source, /*freesrc=*/1);
  if (!chunk)
    return platform::Fail(fmt::format("sound {} does not decode: {}", path, Mix_GetError()));
  // Loading converted the samples to the device's format, so the device's own figures give the
  // length.
  const double length = device_->Seconds(chunk->alen);
  return AudioClip(std::make_shared<const AudioClip::Data>(device_, chunk), length);
}

platform::Result<MusicTrack> AudioSystem::LoadMusic(std::string_view path) {
  auto bytes = resources_.Read(path);
  if (!bytes) return platform::Fail(bytes.error());
  if (!device_) return MusicTrack();
  if (bytes->size() > static_cast<size_t>(INT32_MAX))
    return platform::Fail(fmt::format("music {} is too large", path));
  // The bytes move into Data before the source is made, because SDL_mixer keeps reading through
  // that pointer; a local buffer would be gone at return.
  auto data = std::make_shared<MusicTrack::Data>(device_, std::move(bytes).value());
  SDL_RWops* source = SDL_RWFromConstMem(data->bytes.data(), static_cast<int>(data->bytes.size()));
  data->music = Mix_LoadMUS_RW(source, /*freesrc=*/1);
  if (!data->music)
    return platform::Fail(fmt::format("music {} does not decode: {}", path, Mix_GetError()));
  return MusicTrack(std::move(data));
}

platform::Result<EffectId> AudioSystem::PlayEffect(const AudioClip& clip, float volume) {
  if (!device_ || clip.IsEmpty()) return EffectId{};
  const int channel = Mix_PlayChannel(-1, clip.Chunk(), 0);
  if (channel < 0) return platform::Fail(fmt::format("no free channel: {}", Mix_GetError()));
  effectVolumes_[static_cast<size_t>(channel)] = std::clamp(volume, 0.0f, 1.0f);
  // -1 matches no level, so ApplyVolumes must send this channel's volume again.
  appliedEffects_[static_cast<size_t>(channel)] = -1;
  ApplyVolumes();
  return EffectId{channel};
}

bool AudioSystem::IsEffectPlaying(EffectId effect) const {
  return device_ && effect.channel >= 0 && effect.channel < kChannels &&
         Mix_Playing(effect.channel) != 0;
}

void AudioSystem::StopEffect(EffectId effect) {
  // An empty id must not get through: Mix_HaltChannel takes -1 to mean all channels.
  if (device_ && effect.channel >= 0 && effect.channel < kChannels) Mix_HaltChannel(effect.channel);
}

platform::Status AudioSystem::PlayMusic(const MusicTrack& track, bool loop, double fadeInSeconds) {
  if (!device_ || track.IsEmpty()) return {};
  const int loops = loop ? -1 : 1;
  // Truncates to whole milliseconds: 1.5 gives 1500, while 0.0005 gives 0 and starts without a
  // fade.
  const int fadeMs = static_cast<int>(std::max(fadeInSeconds, 0.0) * 1000.0);
  const int played = fadeMs > 0 ? Mix_FadeInMusic(track.data_->music, loops, fadeMs)
                                : Mix_PlayMusic(track.data_->music, loops);
  if (played != 0) return platform::Fail(fmt::format("music does not play: {}", Mix_GetError()));
  // Replaced only after the new track has started, since dropping the last hold on the old one
  // frees its music.
  playing_ = track;
  appliedMusic_ = -1;
  ApplyVolumes();
  return {};
}

void AudioSystem::StopMusic(double fadeOutSeconds) {
  if (!device_) return;
  const int fadeMs = static_cast<int>(std::max(fadeOutSeconds, 0.0) * 1000.0);
  if (fadeMs > 0 && Mix_PlayingMusic()) {
    Mix_FadeOutMusic(fadeMs);  // `playing_` stays alive until the next track replaces it
  } else {
    // Also reached when the track has already ended by itself, so that its bytes are released.
    Mix_HaltMusic();
    playing_ = MusicTrack();
  }
}

bool AudioSystem::IsMusicPlaying() const { return device_ && Mix_PlayingMusic() != 0; }

void AudioSystem::SetMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}

void AudioSystem::Update(double deltaSeconds) {
  mixer_.Advance(deltaSeconds);
  ApplyVolumes();
}

void AudioSystem::ApplyVolumes() {
  if (!device_) return;
  // Only changed levels reach SDL_mixer, which takes its audio lock for each call.
  const int music = MixVolume(musicVolume_ * mixer_.Volume(kMusicGroup));
  if (music != appliedMusic_) Mix_VolumeMusic(appliedMusic_ = music);
  const float sfx = mixer_.Volume(kSfxGroup);
  for (int channel = 0; channel < kChannels; ++channel) {
    const auto index = static_cast<size_t>(channel);
    // Rounded levels are compared, so tiny steps of a transition cost no call: 0.500 and 0.503
    // both give 64.
    const int level = MixVolume(effectVolumes_[index] * sfx);
    if (level != appliedEffects_[index]) Mix_Volume(channel, appliedEffects_[index] = level);
  }
}

}  // namespace tw::engine
