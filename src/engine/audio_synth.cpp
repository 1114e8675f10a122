#include "engine/audio_synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double SmoothStep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3.0 - 2.0 * x);
}

// One note: harmonic partials under an attack, an exponential decay and a release that ends at zero,
// so no note ever starts or stops with a click.
struct Tone {
  double start = 0.0;   // seconds
  double length = 0.1;  // seconds, release included
  double frequency = 440.0;
  double gain = 1.0;
  double attack = 0.005;
  double decay = 0.0;  // time constant in seconds; 0 holds the level
  double release = 0.01;
  double glideCents = 0.0;  // pitch change reached after glideSeconds
  double glideSeconds = 0.0;
  std::vector<double> partials{1.0};  // amplitude of harmonic 1, 2, 3, ...
};

// Adds the tone into `out`; with `wrap` a tail past the end continues at the start.
void AddTone(std::vector<float>& out, int rate, const Tone& tone, bool wrap) {
  if (out.empty()) return;
  const std::size_t count = static_cast<std::size_t>(std::llround(tone.length * rate));
  const std::size_t first = static_cast<std::size_t>(std::llround(tone.start * rate));
  // Harmonics above the audible band of this rate would only fold back as noise.
  std::size_t harmonics = tone.partials.size();
  while (harmonics > 1 && tone.frequency * static_cast<double>(harmonics) > 0.45 * rate) --harmonics;

  // The phase turns by a fixed rotation each sample (recomputed while gliding); the decay is a
  // fixed factor each sample once the attack is over.
  double re = 1.0;
  double im = 0.0;
  auto rotation = [&](double t) {
    double f = tone.frequency;
    if (tone.glideSeconds > 0.0) f *= std::pow(2.0, tone.glideCents * std::min(1.0, t / tone.glideSeconds) / 1200.0);
    return std::pair{std::cos(kTwoPi * f / rate), std::sin(kTwoPi * f / rate)};
  };
  auto [stepRe, stepIm] = rotation(0.0);
  const double decayStep = tone.decay > 0.0 ? std::exp(-1.0 / (tone.decay * rate)) : 1.0;
  double decay = 1.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    if (tone.glideSeconds > 0.0 && t <= tone.glideSeconds + 1.0 / rate) std::tie(stepRe, stepIm) = rotation(t);
    // sin(k phase) for every harmonic from the sine and cosine of the phase.
    const double twoCos = 2.0 * re;
    double previous = 0.0;
    double current = im;
    double sum = 0.0;
    for (std::size_t k = 0; k < harmonics; ++k) {
      sum += tone.partials[k] * current;
      const double next = twoCos * current - previous;
      previous = current;
      current = next;
    }
    double level = decay;
    if (t < tone.attack) {
      level = SmoothStep(t / tone.attack);
    } else {
      decay *= decayStep;
    }
    if (tone.release > 0.0 && t > tone.length - tone.release) level *= SmoothStep((tone.length - t) / tone.release);

    std::size_t index = first + i;
    if (index >= out.size()) {
      if (!wrap) break;
      index %= out.size();
    }
    out[index] += static_cast<float>(tone.gain * level * sum);

    const double nextRe = re * stepRe - im * stepIm;
    im = re * stepIm + im * stepRe;
    re = nextRe;
    if ((i & 1023u) == 1023u) {
      const double norm = std::sqrt(re * re + im * im);
      re /= norm;
      im /= norm;
    }
  }
}

void Normalize(std::vector<float>& samples, float peakDb) {
  const float peak = PeakLevel(samples);
  if (peak <= 0.0f) return;
  const float gain = DecibelsToGain(peakDb) / peak;
  for (float& s : samples) s *= gain;
}

std::vector<float> Render(int rate, double seconds, const std::vector<Tone>& tones, float peakDb, bool wrap) {
  std::vector<float> out(static_cast<std::size_t>(std::llround(seconds * rate)), 0.0f);
  for (const Tone& tone : tones) AddTone(out, rate, tone, wrap);
  Normalize(out, peakDb);
  return out;
}

Tone Bell(double start, double note, double length, double decay, double gain) {
  return Tone{.start = start,
              .length = length,
              .frequency = MidiToHz(note),
              .gain = gain,
              .attack = 0.004,
              .decay = decay,
              .release = 0.05,
              .partials = {1.0, 0.3, 0.12, 0.05}};
}

std::vector<Tone> EffectTones(Effect effect) {
  const double length = EffectSeconds(effect);
  switch (effect) {
    case Effect::PinPop:
      // A bubble: a quick upward glide that settles.
      return {Tone{.length = length,
                   .frequency = 520.0,
                   .attack = 0.003,
                   .decay = 0.035,
                   .release = 0.01,
                   .glideCents = 900.0,
                   .glideSeconds = 0.04,
                   .partials = {1.0, 0.25, 0.06}}};
    case Effect::IndicatorTick:
      // Short and glassy, so a row of them reads as a count.
      return {Tone{.length = length,
                   .frequency = 1760.0,
                   .attack = 0.001,
                   .decay = 0.012,
                   .release = 0.005,
                   .partials = {1.0, 0.0, 0.2}},
              Tone{.length = length,
                   .frequency = MidiToHz(100.0),
                   .gain = 0.4,
                   .attack = 0.001,
                   .decay = 0.008,
                   .release = 0.005}};
    case Effect::Button:
      return {Tone{.length = length,
                   .frequency = 880.0,
                   .attack = 0.002,
                   .decay = 0.02,
                   .release = 0.01,
                   .glideCents = -500.0,
                   .glideSeconds = 0.03,
                   .partials = {1.0, 0.15}}};
    case Effect::Win: {
      // A rising major arpeggio that rings out.
      std::vector<Tone> tones;
      const std::array<double, 4> notes{72.0, 76.0, 79.0, 84.0};
      for (std::size_t i = 0; i < notes.size(); ++i) {
        const double start = 0.09 * static_cast<double>(i);
        tones.push_back(Bell(start, notes[i], length - start, i + 1 == notes.size() ? 0.55 : 0.25, 1.0));
      }
      tones.push_back(Bell(0.27, 88.0, length - 0.27, 0.45, 0.35));
      return tones;
    }
    case Effect::Lose: {
      // Three soft falling notes, each sagging a little, over a low root.
      std::vector<Tone> tones;
      const std::array<double, 3> notes{67.0, 63.0, 60.0};
      for (std::size_t i = 0; i < notes.size(); ++i) {
        const double start = 0.2 * static_cast<double>(i);
        tones.push_back(Tone{.start = start,
                             .length = length - start,
                             .frequency = MidiToHz(notes[i]),
                             .attack = 0.01,
                             .decay = i + 1 == notes.size() ? 0.4 : 0.18,
                             .release = 0.06,
                             .glideCents = -40.0,
                             .glideSeconds = length - start,
                             .partials = {1.0, 0.0, 0.11, 0.0, 0.04}});
      }
      tones.push_back(Tone{.start = 0.4,
                           .length = length - 0.4,
                           .frequency = MidiToHz(48.0),
                           .gain = 0.5,
                           .attack = 0.02,
                           .decay = 0.45,
                           .release = 0.06});
      return tones;
    }
  }
  return {};
}

// C, A minor, F and G, two bars each; the arpeggio keeps to the C major pentatonic scale so no
// note ever clashes with the pad. -1 is a rest.
constexpr double kEighth = 0.4;
constexpr std::array<int, 64> kArpeggio{
    72, 76, 79, 81, 79, 76, 74, 76,  //
    72, 76, 79, 84, 81, 79, 76, -1,  //
    69, 72, 76, 79, 76, 72, 74, 72,  //
    69, 72, 76, 81, 79, 76, 72, -1,  //
    69, 72, 76, 79, 76, 74, 72, 74,  //
    69, 72, 74, 81, 79, 76, 74, -1,  //
    67, 74, 79, 81, 79, 74, 76, 74,  //
    67, 74, 79, 81, 79, 76, 74, -1,  //
};
constexpr std::array<std::array<int, 3>, 4> kPadChords{{{48, 55, 64}, {45, 52, 60}, {41, 48, 57}, {43, 50, 59}}};
constexpr double kChordSeconds = 6.4;

std::vector<Tone> MusicTones() {
  std::vector<Tone> tones;
  for (std::size_t slot = 0; slot < kArpeggio.size(); ++slot) {
    if (kArpeggio[slot] < 0) continue;
    tones.push_back(Tone{.start = kEighth * static_cast<double>(slot),
                         .length = 1.6,
                         .frequency = MidiToHz(kArpeggio[slot]),
                         .gain = slot % 8 == 0 ? 0.6 : 0.5,
                         .attack = 0.006,
                         .decay = 0.55,
                         .release = 0.3,
                         .partials = {1.0, 0.18, 0.05}});
  }
  for (std::size_t chord = 0; chord < kPadChords.size(); ++chord) {
    for (int note : kPadChords[chord]) {
      // Two voices a hair apart beat slowly against each other, which keeps the pad alive.
      for (double detune : {0.9988, 1.0012}) {
        tones.push_back(Tone{.start = kChordSeconds * static_cast<double>(chord),
                             .length = kChordSeconds + 1.6,
                             .frequency = MidiToHz(note) * detune,
                             .gain = 0.1,
                             .attack = 1.5,
                             .release = 1.8,
                             .partials = {1.0, 0.12}});
      }
    }
  }
  return tones;
}

}  // namespace

double EffectSeconds(Effect effect) noexcept {
  switch (effect) {
    case Effect::PinPop:
      return 0.14;
    case Effect::IndicatorTick:
      return 0.07;
    case Effect::Win:
      return 1.3;
    case Effect::Lose:
      return 1.1;
    case Effect::Button:
      return 0.09;
  }
  return 0.0;
}

float EffectPeakDb(Effect effect) noexcept {
  switch (effect) {
    case Effect::PinPop:
      return -9.0f;
    case Effect::IndicatorTick:
      return -14.0f;
    case Effect::Win:
      return -6.0f;
    case Effect::Lose:
      return -8.0f;
    case Effect::Button:
      return -12.0f;
  }
  return -20.0f;
}

std::vector<float> SynthesizeEffect(Effect effect, int sampleRate) {
  return Render(sampleRate, EffectSeconds(effect), EffectTones(effect), EffectPeakDb(effect), false);
}

std::vector<float> SynthesizeMusicLoop(int sampleRate) {
  return Render(sampleRate, kMusicLoopSeconds, MusicTones(), kMusicPeakDb, true);
}

std::vector<std::int16_t> ToInt16(std::span<const float> samples) {
  std::vector<std::int16_t> out;
  out.reserve(samples.size());
  for (float s : samples) {
    const float clamped = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
    out.push_back(static_cast<std::int16_t>(std::lround(clamped * 32767.0f)));
  }
  return out;
}

float PeakLevel(std::span<const float> samples) noexcept {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

float RmsLevel(std::span<const float> samples) noexcept {
  if (samples.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float DecibelsToGain(float decibels) noexcept { return std::pow(10.0f, decibels / 20.0f); }

float GainToDecibels(float gain) noexcept { return gain > 0.0f ? 20.0f * std::log10(gain) : -INFINITY; }

}  // namespace engine
