/*
 * Describes the effects and the background music as lists of tones and has the engine's
 * synthesizer render them to samples. EffectTones takes its length from the same lookup that sizes
 * the rendered buffer, so the two agree. The sound bank holds callables that take a sample rate,
 * so building it renders nothing yet. Playback goes by number: an effect's place in the bank has
 * to equal its enum value.
 */
#include "services/game_sounds.hpp"

#include <array>
#include <cstddef>

namespace pinlock {
namespace {

using engine::MidiToHz;
using engine::Tone;

// `note` is a MIDI number, where 69 is 440 Hz. The callers pass what is left of the effect after
// `start` as the length, so a bell can ring to the effect's end but not beyond it.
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

std::vector<Tone> EffectTones(GameSound effect) {
  const double length = EffectSeconds(effect);
  switch (effect) {
    case GameSound::PinPop:
      // A bubble: a quick upward glide that settles.
      return {Tone{.length = length,
                   .frequency = 520.0,
                   .attack = 0.003,
                   .decay = 0.035,
                   .release = 0.01,
                   .glideCents = 900.0,
                   .glideSeconds = 0.04,
                   .partials = {1.0, 0.25, 0.06}}};
    case GameSound::IndicatorTick:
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
    case GameSound::Button:
      return {Tone{.length = length,
                   .frequency = 880.0,
                   .attack = 0.002,
                   .decay = 0.02,
                   .release = 0.01,
                   .glideCents = -500.0,
                   .glideSeconds = 0.03,
                   .partials = {1.0, 0.15}}};
    case GameSound::Win: {
      // A rising major arpeggio that rings out.
      std::vector<Tone> tones;
      const std::array<double, 4> notes{72.0, 76.0, 79.0, 84.0};
      for (std::size_t i = 0; i < notes.size(); ++i) {
        const double start = 0.09 * static_cast<double>(i);
        // The starts are 0, 0.09, 0.18 and 0.27 s, and each note is given the rest of the 1.3 s
        // effect, so the last has 1.03 s. That last, highest note also takes the longer decay,
        // which makes it the one that rings on.
        tones.push_back(Bell(start, notes[i], length - start, i + 1 == notes.size() ? 0.55 : 0.25, 1.0));
      }
      // An E above the top C, at about a third of its gain. It enters with the fourth note (3 ×
      // 0.09 = 0.27), so a change to the spacing above has to be made here too.
      tones.push_back(Bell(0.27, 88.0, length - 0.27, 0.45, 0.35));
      return tones;
    }
    case GameSound::Lose: {
      // Three soft falling notes, each sagging a little, over a low root.
      std::vector<Tone> tones;
      const std::array<double, 3> notes{67.0, 63.0, 60.0};
      for (std::size_t i = 0; i < notes.size(); ++i) {
        const double start = 0.2 * static_cast<double>(i);
        // With a length of 1.1 s the three notes last 1.1, 0.9 and 0.7 s. The glide takes the
        // whole length of its note, so the 40 cent sag stays gradual however long the note is.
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
      // Enters with the third note (2 × 0.2 = 0.4) and lies an octave below it, 48 under 60; it
      // has to follow if the spacing changes.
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
// 64 slots of 0.4 s make 25.6 s, which has to equal kMusicLoopSeconds: change the slot count,
// kEighth or the loop length alone and the loop gains a gap or overlaps itself. Each pair of rows
// lies over one pad chord.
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
// Each chord is a root, its fifth, and its third an octave higher: 48, 55 and 64 are C, G and E.
constexpr std::array<std::array<int, 3>, 4> kPadChords{{{48, 55, 64}, {45, 52, 60}, {41, 48, 57}, {43, 50, 59}}};
// Sixteen slots of kEighth; the four chords together fill the same 25.6 s as the arpeggio.
constexpr double kChordSeconds = 6.4;

// Tones may run past the loop's end: the last chord starts at 19.2 s and lasts 8 s, to 27.2 s. The
// seamless repeat depends on the renderer carrying that tail into the start.
std::vector<Tone> MusicTones() {
  std::vector<Tone> tones;
  for (std::size_t slot = 0; slot < kArpeggio.size(); ++slot) {
    if (kArpeggio[slot] < 0) continue;
    // A length of 1.6 s spans four slots, so neighbouring notes overlap. The first note of each
    // row of eight is slightly louder and marks the bar.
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
        // The extra 1.6 s keeps a chord sounding while the next one swells through its 1.5 s
        // attack; without it the pad would dip at each change. For note 57, 220 Hz, the two voices
        // lie about 0.53 Hz apart, one beat in roughly two seconds.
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

std::string_view GameSoundName(GameSound sound) noexcept {
  switch (sound) {
    case GameSound::PinPop:
      return "pinPop";
    case GameSound::IndicatorTick:
      return "indicatorTick";
    case GameSound::Win:
      return "win";
    case GameSound::Lose:
      return "lose";
    case GameSound::Button:
      return "button";
  }
  return "unknown";
}

// Win has to stay longer than 0.27 s and Lose longer than 0.4 s, the latest starts among their
// tones, or `length - start` falls to zero or below.
double EffectSeconds(GameSound effect) noexcept {
  switch (effect) {
    case GameSound::PinPop:
      return 0.14;
    case GameSound::IndicatorTick:
      return 0.07;
    case GameSound::Win:
      return 1.3;
    case GameSound::Lose:
      return 1.1;
    case GameSound::Button:
      return 0.09;
  }
  return 0.0;
}

// In dB of full scale: -6 is about half of full amplitude, -14 about a fifth. All the effects here
// peak above the music's -18.
float EffectPeakDb(GameSound effect) noexcept {
  switch (effect) {
    case GameSound::PinPop:
      return -9.0f;
    case GameSound::IndicatorTick:
      return -14.0f;
    case GameSound::Win:
      return -6.0f;
    case GameSound::Lose:
      return -8.0f;
    case GameSound::Button:
      return -12.0f;
  }
  return -20.0f;
}

std::vector<float> SynthesizeGameSound(GameSound effect, int sampleRate) {
  return engine::RenderTones(sampleRate, EffectSeconds(effect), EffectTones(effect), EffectPeakDb(effect), false);
}

// The last argument is true here and false for effects: only the music has to join its own start.
std::vector<float> SynthesizeMusicLoop(int sampleRate) {
  return engine::RenderTones(sampleRate, kMusicLoopSeconds, MusicTones(), kMusicPeakDb, true);
}

engine::SoundBank GameSoundBank() {
  engine::SoundBank bank;
  for (GameSound sound : kAllGameSounds) {
    // The order of kAllGameSounds has to match the enum, since PlayGameSound casts the value
    // straight to a SoundId: Lose is 3 and must be the fourth entry. `sound` is captured by value
    // because the callable outlives the loop.
    bank.effects.push_back([sound](int rate) { return SynthesizeGameSound(sound, rate); });
  }
  bank.music = [](int rate) { return SynthesizeMusicLoop(rate); };
  return bank;
}

void PlayGameSound(GameSound sound) { engine::Audio::PlayEffect(static_cast<engine::SoundId>(sound)); }

}  // namespace pinlock
