/*
 * Turns the sound registers of one frame into 800 mono samples and queues them on an SDL device.
 * PlayFrame opens the device on demand, has Synthesize fill the buffer and drops the result if
 * enough sound is already waiting. Synthesize only reads the registers; the oscillator phases and
 * the noise state live on between calls, so one buffer continues the waves of the last.
 */
#include "audio.h"

#include <algorithm>

namespace core {
namespace {

// Phase step per sample of a MIDI note, for a 32-bit phase at 48 kHz.
uint32_t NoteStep(int note) {
  // The table covers notes 60 to 71 in thousandths of a hertz; other octaves shift it by powers of
  // two. Note 69 picks 440000 at octave 0, and (440000 << 32) / 48000000 gives a step of 39370533.
  static constexpr uint64_t kMilliHz[12] = {261626, 277183, 293665, 311127, 329628, 349228,
                                            369994, 391995, 415305, 440000, 466164, 493883};
  // Synthesize also passes 0 for a silent voice and the bass note less 12, which may be negative;
  // the clamp keeps the table index valid.
  note = std::clamp(note, 12, 120);
  uint64_t mhz = kMilliHz[note % 12];
  const int octave = note / 12 - 5;
  mhz = octave >= 0 ? mhz << octave : mhz >> -octave;
  return uint32_t((mhz << 32) / (uint64_t(Audio::kRate) * 1000));
}

uint32_t HzStep(int hz) { return uint32_t((uint64_t(std::max(1, hz)) << 32) / Audio::kRate); }

// High for a quarter of the cycle, then a third as deep for the other three, so the wave averages
// about zero.
int Square(uint32_t phase, int volume) { return phase < 0x40000000u ? volume : -volume / 3; }
int Triangle(uint32_t phase, int volume) {
  const int v = int(phase >> 16);  // 0..65535
  return ((v < 32768 ? v : 65535 - v) - 16384) * volume / 16384;
}

}  // namespace

void Audio::Synthesize(const SoundRegs& regs, const Cartridge& cart, int16_t* out) {
  int note[3] = {}, age[3] = {};
  if (regs.song < kSongCount && !regs.songDone) {
    for (int ch = 0; ch < 3; ++ch) {
      const auto& events = cart.songs[regs.song].channels[size_t(ch)];
      // A position past the end of the channel leaves note 0, which mutes the voice.
      if (regs.note[ch] < events.size()) note[ch] = events[regs.note[ch]][0];
      age[ch] = regs.age[ch];
    }
  }
  // The lead fades with the age of the note down to a floor: 1400 at age 10, 700 from age 22 on.
  const int leadVol = note[0] ? std::max(700, 2000 - age[0] * 60) : 0;
  const int bassVol = note[1] ? std::max(1400, 2600 - age[1] * 30) : 0;
  const uint32_t leadStep = NoteStep(note[0]), bassStep = NoteStep(note[1] - 12);
  const int drum = note[2], drumAge = age[2];

  for (int i = 0; i < kFrameSamples; ++i) {
    int mix = 0;
    phase_[0] += leadStep, phase_[1] += bassStep;
    mix += leadVol ? Square(phase_[0], leadVol) : 0;
    mix += bassVol ? Triangle(phase_[1], bassVol) : 0;
    // One noise generator serves drums and effects; hold it for a lower, rounder hiss.
    if ((i & 3) == 0) {
      // The mask is all ones when the bit shifted out is 1. The register must start nonzero, since
      // zero would stay zero for good.
      lfsr_ = (lfsr_ >> 1) ^ (-(lfsr_ & 1u) & 0xB400u);
      held_ = int16_t((lfsr_ & 1) ? 1 : -1);
    }
    if (drum == 1 && drumAge < 8) {  // kick: a falling thump
      phase_[2] += HzStep(160 - drumAge * 14 - i / 100);
      mix += Triangle(phase_[2], 5200 - drumAge * 600);
    } else if (drum == 2 && drumAge < 10) {
      mix += held_ * (2400 - drumAge * 230);
    } else if (drum == 3 && drumAge < 3) {
      mix += ((lfsr_ >> 3) & 1 ? 1 : -1) * (900 - drumAge * 280);
    }
    for (int s = 0; s < kSfxSlots; ++s) {
      // Effect ages count whole frames: age 2 at sample 100 gives t = 1700.
      const int a = regs.sfxAge[s], t = a * kFrameSamples + i;  // samples into the effect
      uint32_t& ph = sfxPhase_[s];
      switch (regs.sfx[s]) {
        case kSfxShot:
          if (a < 5) ph += HzStep(1500 - t / 4), mix += Square(ph, 1100 - a * 200);
          break;
        case kSfxHit:
          if (a < 3) mix += held_ * (1600 - a * 500);
          break;
        case kSfxBoom:
          if (a < 22)
            mix +=
                held_ * (3600 - a * 160) * ((t / 6) % 2 ? 1 : -1) * ((lfsr_ >> 5) & 1 ? 1 : -1) / 1;
          break;
        case kSfxPickup: {
          static constexpr int kArp[4] = {76, 79, 84, 88};
          // The limit of 12 frames keeps a / 3 within the four notes.
          if (a < 12) ph += NoteStep(kArp[a / 3]), mix += Square(ph, 1500);
          break;
        }
        case kSfxDeath:
          if (a < 36) {
            ph += HzStep(std::max(60, 900 - t / 32));
            mix += Square(ph, 2200 - a * 55) + held_ * (1200 - a * 30);
          }
          break;
        case kSfxHorn:
          if (a < 34) {
            ph += HzStep(220 + ((t / 400) % 2) * 6);
            mix += Square(ph, 2000) + Triangle(ph * 2, 1600) + held_ * std::max(0, 1800 - a * 120);
          }
          break;
        case kSfxDash:
          if (a < 8) mix += held_ * (1200 - a * 140);
          break;
        case kSfxWave:
          if (a < 24) ph += NoteStep(a < 8 ? 67 : a < 14 ? 71 : 74), mix += Square(ph, 1500);
          break;
        default:
          break;
      }
    }
    out[i] = int16_t(std::clamp(mix, -32767, 32767));
  }
}

bool Audio::Open() {
  // One attempt only: after a failure each call returns false at once, until Close clears tried_.
  if (tried_) return device_ != 0;
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  subsystem_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) return false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Audio::PlayFrame(const SoundRegs& regs, const Cartridge& cart) {
  if (!Open()) return;
  // Runs before the queue is checked, so the phases advance even for a frame that is dropped.
  Synthesize(regs, cart, buffer_.data());
  // Keep at most about six frames queued: a late frame is dropped rather than heard late.
  const Uint32 bytes = Uint32(buffer_.size() * sizeof(int16_t));
  if (SDL_GetQueuedAudioSize(device_) < bytes * 6) SDL_QueueAudio(device_, buffer_.data(), bytes);
}

void Audio::Close() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
  subsystem_ = tried_ = false;
}

}  // namespace core
