// Writes the app's five interface sounds (WAV) and the menu theme (Ogg Vorbis) from code, so that
// every sound of the app can be remade and changed here. Not part of the app's build:
//
//   c++ -O2 -std=c++20 tools/sounds/synth.cpp $(pkg-config --cflags --libs vorbisenc vorbis ogg) -o
//   synth
//   ./synth assets
//
// writes assets/Sounds/SFX_*.wav and assets/Music/MenuTheme.ogg.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Band-limited enough for short blips: a pulse with softened edges.
double Pulse(double phase, double duty) {
  double p = phase - std::floor(phase);
  double edge = 0.02;
  if (p < edge) return -1 + 2 * (p / edge);
  if (p < duty) return 1;
  if (p < duty + edge) return 1 - 2 * ((p - duty) / edge);
  return -1;
}
double Triangle(double phase) {
  double p = phase - std::floor(phase);
  return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
}

// Attack-decay-sustain-release envelope over a note of `length` seconds.
double Envelope(double t, double length, double attack, double decay, double sustain,
                double release) {
  if (t < 0) return 0;
  double level;
  if (t < attack)
    level = t / attack;
  else if (t < attack + decay)
    level = 1 - (1 - sustain) * ((t - attack) / decay);
  else
    level = sustain;
  if (t > length) level *= std::max(0.0, 1 - (t - length) / release);
  return level;
}

void Mix(Buffer& out, size_t at, const Buffer& in, float gain) {
  if (out.size() < at + in.size()) out.resize(at + in.size());
  for (size_t i = 0; i < in.size(); ++i) out[at + i] += in[i] * gain;
}

// One voice with a pitch glide from `fromHz` to `toHz`.
Buffer Voice(double seconds, double fromHz, double toHz, double duty, bool triangle, double attack,
             double decay, double sustain, double release) {
  size_t n = static_cast<size_t>((seconds + release) * kRate);
  Buffer b(n);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double k = std::min(1.0, t / seconds);
    double hz = fromHz * std::pow(toHz / fromHz, k);
    phase += hz / kRate;
    double v = triangle ? Triangle(phase) : Pulse(phase, duty);
    b[i] = static_cast<float>(v * Envelope(t, seconds, attack, decay, sustain, release));
  }
  return b;
}

Buffer Noise(double seconds, double decayRate, uint32_t seed, double lowpass) {
  size_t n = static_cast<size_t>(seconds * kRate);
  Buffer b(n);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(-1, 1);
  float y = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    y += static_cast<float>(lowpass) * (u(rng) - y);
    b[i] = static_cast<float>(y * std::exp(-t * decayRate));
  }
  return b;
}

void Normalize(Buffer& b, float peak) {
  float m = 0;
  for (float v : b) m = std::max(m, std::fabs(v));
  if (m > 0)
    for (float& v : b) v *= peak / m;
}

// Short fades at both ends, so that no sound starts or stops with a click.
void Soften(Buffer& b) {
  size_t fade = std::min<size_t>(b.size() / 2, kRate / 400);
  for (size_t i = 0; i < fade; ++i) {
    float g = static_cast<float>(i) / fade;
    b[i] *= g;
    b[b.size() - 1 - i] *= g;
  }
}

bool WriteWav(const std::filesystem::path& path, const Buffer& b) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(b.size() * 2);
  f.write("RIFF", 4);
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  for (float v : b)
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, -1.f, 1.f) * 32000)));
  return static_cast<bool>(f);
}

bool WriteOgg(const std::filesystem::path& path, const Buffer& b) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, kRate, 0.3f) != 0) return false;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", "Tusk Warden Classic - Menu");
  vorbis_comment_add_tag(&vc, "LOOP", "whole file");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 20260101);
  std::ofstream f(path, std::ios::binary);
  ogg_packet header, comm, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  ogg_page og;
  while (ogg_stream_flush(&os, &og)) {
    f.write(reinterpret_cast<const char*>(og.header), og.header_len);
    f.write(reinterpret_cast<const char*>(og.body), og.body_len);
  }
  size_t at = 0;
  bool eos = false;
  while (!eos) {
    size_t chunk = std::min<size_t>(4096, b.size() - at);
    if (chunk == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(chunk));
      std::copy_n(b.begin() + static_cast<long>(at), chunk, buf[0]);
      vorbis_analysis_wrote(&vd, static_cast<int>(chunk));
      at += chunk;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &og)) {
          f.write(reinterpret_cast<const char*>(og.header), og.header_len);
          f.write(reinterpret_cast<const char*>(og.body), og.body_len);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return static_cast<bool>(f);
}

// --- the five interface sounds

// SELECT: a bright two-step blip upwards.
Buffer Select() {
  Buffer out;
  Mix(out, 0, Voice(0.035, NoteHz(84), NoteHz(84), 0.25, false, 0.002, 0.02, 0.6, 0.02), 0.5f);
  Mix(out, static_cast<size_t>(0.035 * kRate),
      Voice(0.05, NoteHz(91), NoteHz(91), 0.25, false, 0.002, 0.03, 0.5, 0.04), 0.45f);
  return out;
}
// CANCEL: the negative answer, a low soft buzz that falls a little.
Buffer Cancel() {
  Buffer out;
  Mix(out, 0, Voice(0.14, NoteHz(50), NoteHz(46), 0.5, false, 0.004, 0.05, 0.7, 0.05), 0.35f);
  Mix(out, 0, Voice(0.14, NoteHz(50) * 1.01, NoteHz(46) * 1.01, 0.3, false, 0.004, 0.05, 0.7, 0.05),
      0.25f);
  Mix(out, 0, Voice(0.14, NoteHz(62), NoteHz(58), 0, true, 0.004, 0.05, 0.6, 0.05), 0.35f);
  return out;
}
// OPEN: the positive chime, a quick rising major triad with a ringing top.
Buffer Open() {
  Buffer out;
  const int notes[] = {76, 79, 84};
  for (int i = 0; i < 3; ++i)
    Mix(out, static_cast<size_t>(i * 0.045 * kRate),
        Voice(i == 2 ? 0.12 : 0.04, NoteHz(notes[i]), NoteHz(notes[i]), 0, true, 0.002, 0.06, 0.5,
              i == 2 ? 0.25 : 0.05),
        0.55f);
  Mix(out, static_cast<size_t>(0.09 * kRate),
      Voice(0.08, NoteHz(96), NoteHz(96), 0.125, false, 0.002, 0.05, 0.3, 0.2), 0.12f);
  return out;
}
// CLOSE: going back, a short swoop downwards.
Buffer Close() {
  Buffer out;
  Mix(out, 0, Voice(0.09, NoteHz(81), NoteHz(69), 0, true, 0.002, 0.04, 0.6, 0.05), 0.6f);
  Mix(out, 0, Voice(0.09, NoteHz(81), NoteHz(69), 0.125, false, 0.002, 0.04, 0.4, 0.05), 0.12f);
  return out;
}
// POP: a soft click.
Buffer Pop() {
  Buffer out;
  Mix(out, 0, Voice(0.012, NoteHz(96), NoteHz(72), 0, true, 0.0005, 0.01, 0.3, 0.02), 0.7f);
  Mix(out, 0, Noise(0.02, 300, 7, 0.5), 0.2f);
  return out;
}

// --- the menu theme: 16 bars in A minor at 100 beats a minute, made to loop.

struct Note {
  int midi;  // 0 is a rest
  int eighths;
};

constexpr double kBpm = 100;
constexpr double kEighth = 60.0 / kBpm / 2;
constexpr int kBars = 16;

const std::vector<std::vector<Note>> kMelody = {
    {{69, 2}, {72, 1}, {76, 1}, {81, 2}, {79, 1}, {76, 1}},  // Am
    {{77, 3}, {76, 1}, {72, 2}, {69, 2}},                    // F
    {{67, 1}, {72, 1}, {76, 2}, {79, 2}, {76, 2}},           // C
    {{74, 3}, {71, 1}, {67, 4}},                             // G
    {{69, 2}, {72, 1}, {76, 1}, {81, 2}, {83, 1}, {84, 1}},  // Am
    {{81, 3}, {79, 1}, {77, 2}, {81, 2}},                    // F
    {{79, 2}, {77, 1}, {76, 1}, {74, 2}, {71, 2}},           // G
    {{71, 2}, {74, 2}, {76, 4}},                             // E
    {{84, 2}, {81, 2}, {77, 2}, {81, 2}},                    // F
    {{83, 2}, {79, 2}, {74, 2}, {79, 2}},                    // G
    {{79, 3}, {76, 1}, {71, 2}, {76, 2}},                    // Em
    {{81, 3}, {79, 1}, {76, 2}, {72, 2}},                    // Am
    {{74, 1}, {77, 1}, {81, 2}, {86, 2}, {84, 1}, {81, 1}},  // Dm
    {{83, 2}, {79, 2}, {74, 2}, {71, 2}},                    // G
    {{72, 1}, {76, 1}, {79, 2}, {84, 2}, {83, 1}, {79, 1}},  // C
    {{80, 2}, {83, 2}, {76, 2}, {0, 2}},                     // E
};
// Root and chord tones per bar (the third may be major, as in E).
const std::vector<std::vector<int>> kChords = {
    {57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60},
    {55, 59, 62}, {52, 56, 59}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}, {57, 60, 64},
    {50, 53, 57}, {55, 59, 62}, {48, 52, 55}, {52, 56, 59},
};

// Mixes `in` at `at`, wrapping what runs past the end to the start, so the track loops cleanly.
void MixLoop(Buffer& out, size_t at, const Buffer& in, float gain) {
  for (size_t i = 0; i < in.size(); ++i) out[(at + i) % out.size()] += in[i] * gain;
}

Buffer Theme() {
  size_t total = static_cast<size_t>(kBars * 8 * kEighth * kRate);
  Buffer out(total, 0.f);
  auto at = [](double eighths) { return static_cast<size_t>(eighths * kEighth * kRate); };
  for (int bar = 0; bar < kBars; ++bar) {
    double start = bar * 8.0;
    // Lead: a 25% pulse with a touch of vibrato-free echo an eighth later.
    double pos = start;
    for (const Note& n : kMelody[static_cast<size_t>(bar)]) {
      if (n.midi) {
        double len = n.eighths * kEighth * 0.85;
        Buffer v = Voice(len, NoteHz(n.midi), NoteHz(n.midi), 0.25, false, 0.005, 0.08, 0.6, 0.06);
        MixLoop(out, at(pos), v, 0.20f);
        MixLoop(out, at(pos + 1.5), v, 0.06f);
      }
      pos += n.eighths;
    }
    const auto& chord = kChords[static_cast<size_t>(bar)];
    // Harmony: the chord as a gentle arpeggio of sixteenths, a 12.5% pulse.
    for (int s = 0; s < 16; ++s) {
      int note = chord[static_cast<size_t>(s % 3)] + 12;
      Buffer v =
          Voice(kEighth * 0.4, NoteHz(note), NoteHz(note), 0.125, false, 0.003, 0.05, 0.4, 0.03);
      MixLoop(out, at(start + s * 0.5), v, 0.06f);
    }
    // Bass: a triangle on root and octave, eighths.
    for (int e = 0; e < 8; ++e) {
      int note = chord[0] - 12 + ((e % 2) ? 12 : 0);
      if (e == 6) note = chord[2] - 12;
      Buffer v = Voice(kEighth * 0.8, NoteHz(note), NoteHz(note), 0, true, 0.004, 0.05, 0.8, 0.03);
      MixLoop(out, at(start + e), v, 0.30f);
    }
    // Drums: kick on 1 and 3, snare on 2 and 4, soft hats on every eighth.
    for (int beat = 0; beat < 4; ++beat) {
      double b = start + beat * 2;
      if (beat % 2 == 0) {
        MixLoop(out, at(b), Voice(0.08, 120, 45, 0, true, 0.001, 0.06, 0.2, 0.04), 0.45f);
      } else {
        MixLoop(out, at(b), Noise(0.16, 28, static_cast<uint32_t>(bar * 4 + beat), 0.35), 0.16f);
      }
    }
    for (int e = 0; e < 8; ++e)
      MixLoop(out, at(start + e), Noise(0.03, 160, static_cast<uint32_t>(1000 + bar * 8 + e), 0.9),
              e % 2 ? 0.035f : 0.05f);
  }
  Normalize(out, 0.8f);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path root = argc > 1 ? argv[1] : "assets";
  std::filesystem::create_directories(root / "Sounds");
  std::filesystem::create_directories(root / "Music");
  struct Sfx {
    const char* name;
    Buffer (*make)();
  };
  const Sfx sounds[] = {{"SFX_SELECT", Select},
                        {"SFX_CANCEL", Cancel},
                        {"SFX_OPEN", Open},
                        {"SFX_CLOSE", Close},
                        {"SFX_POP", Pop}};
  bool ok = true;
  for (const Sfx& s : sounds) {
    Buffer b = s.make();
    Normalize(b, 0.7f);
    Soften(b);
    ok &= WriteWav(root / "Sounds" / (std::string(s.name) + ".wav"), b);
  }
  ok &= WriteOgg(root / "Music" / "MenuTheme.ogg", Theme());
  std::printf(ok ? "written under %s\n" : "could not write under %s\n", root.c_str());
  return ok ? 0 : 1;
}
