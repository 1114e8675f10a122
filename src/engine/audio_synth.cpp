/*
 * Mixes tones into a buffer of mono float samples and scales the result to a chosen peak.
 * RenderTones sizes the buffer, has AddTone sum each tone into it and calls Normalize last, since
 * the peak is known only once all tones are in. AddTone builds a tone from its harmonics and
 * shapes it with attack, decay and release. The remaining functions convert pitch, decibels and
 * sample formats or measure levels.
 */
#include "engine/audio_synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double SmoothStep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3.0 - 2.0 * x);
}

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
    // 1200 cents double the frequency: a glide of 1200 has reached 600 halfway, a factor of about
    // 1.414, and holds at 2 once glideSeconds have passed.
    if (tone.glideSeconds > 0.0) f *= std::pow(2.0, tone.glideCents * std::min(1.0, t / tone.glideSeconds) / 1200.0);
    return std::pair{std::cos(kTwoPi * f / rate), std::sin(kTwoPi * f / rate)};
  };
  auto [stepRe, stepIm] = rotation(0.0);
  // After `decay` seconds these factors multiply to exp(-1), about 0.37. A decay of 0 gives a
  // factor of 1, so the level holds.
  const double decayStep = tone.decay > 0.0 ? std::exp(-1.0 / (tone.decay * rate)) : 1.0;
  double decay = 1.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The one extra sample lets the last update land on the glide's end pitch, which the rotation
    // then keeps.
    if (tone.glideSeconds > 0.0 && t <= tone.glideSeconds + 1.0 / rate) std::tie(stepRe, stepIm) = rotation(t);
    // sin(k phase) for every harmonic from the sine and cosine of the phase.
    const double twoCos = 2.0 * re;
    double previous = 0.0;
    double current = im;
    double sum = 0.0;
    for (std::size_t k = 0; k < harmonics; ++k) {
      sum += tone.partials[k] * current;
      // sin((k+1)p) = 2 cos(p) sin(kp) - sin((k-1)p), so no sine is computed per harmonic. At a
      // phase of 90 degrees the values run 1, 0, -1.
      const double next = twoCos * current - previous;
      previous = current;
      current = next;
    }
    double level = decay;
    // With an attack of 0 this is false from the first sample, so nothing divides by 0. The decay
    // stands still until the attack is over.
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
    // Rounding slowly changes the length of (re, im), and with it the loudness, so every 1024
    // samples it is set back to 1.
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

}  // namespace

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

std::vector<float> RenderTones(int rate, double seconds, const std::vector<Tone>& tones, float peakDb, bool wrap,
                               const std::atomic<bool>* stop) {
  std::vector<float> out(static_cast<std::size_t>(std::llround(seconds * rate)), 0.0f);
  for (const Tone& tone : tones) {
    // Checked between tones, so a tone already begun is finished first; the partial mix is then
    // dropped for an empty result.
    if (stop && stop->load(std::memory_order_relaxed)) return {};
    AddTone(out, rate, tone, wrap);
  }
  Normalize(out, peakDb);
  return out;
}

std::vector<std::int16_t> ToInt16(std::span<const float> samples) {
  std::vector<std::int16_t> out;
  out.reserve(samples.size());
  for (float s : samples) {
    // clamp would let NaN through, and lround gives no specified result for it. Full scale maps to
    // 32767 and -32767.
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
