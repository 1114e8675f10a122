/*
 * Describes each of the game's sounds as a list of tones and renders those lists to samples when
 * asked. The kEffects table holds each effect's length and peak level; EffectTones, LandingTones
 * and MusicTones build the tones, and engine::RenderTones turns them into floats. GameSoundBank
 * wraps the renders in closures for the audio engine. Playing passes a sound's enum value as its
 * id, so the order of the bank, of kAllGameSounds and of the enum must agree.
 */
#include "services/game_sounds.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace pinlock {
namespace {

using engine::MidiToHz;
using engine::Tone;

// A struck note with fixed overtones; callers shape it by decay and gain. The note is a MIDI
// number, so a difference of 12 is an octave, and start and length are in seconds.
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

// The pentatonic steps a line's landings climb, from the first cell to the tenth.
constexpr std::array<double, kPinLandPitches> kLandingNotes{60.0, 62.0, 64.0, 67.0, 69.0, 72.0, 74.0, 76.0, 79.0, 81.0};

std::vector<Tone> LandingTones(int cell, double length) {
  // Clamping comes before the cast because a negative cell would wrap to a huge index. Cell -1
  // sounds as 60 and cell 12 as 81.
  const double note = kLandingNotes[static_cast<std::size_t>(std::clamp(cell, 0, kPinLandPitches - 1))];
  // A soft knock with the cell's note in it: the pin settling into its hole.
  return {Tone{.length = length,
               .frequency = MidiToHz(note),
               .attack = 0.002,
               .decay = 0.05,
               .release = 0.02,
               .glideCents = 120.0,
               .glideSeconds = 0.02,
               .partials = {1.0, 0.35, 0.1}},
          Tone{.length = length * 0.6,
               .frequency = MidiToHz(note - 12.0),
               .gain = 0.45,
               .attack = 0.002,
               .decay = 0.025,
               .release = 0.01}};
}

// Each note starts one step after the last, and all end together at length, since a note's start
// is taken off its own duration. The last note gets the longer decay and rings on. The length must
// exceed step times (count - 1), or the last note has no time left. Gift's five notes start at 0,
// 0.06, 0.12, 0.18 and 0.24 s, so the last runs for 0.51 s.
std::vector<Tone> Arpeggio(std::span<const double> notes, double step, double length, double gain) {
  std::vector<Tone> tones;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const double start = step * static_cast<double>(i);
    tones.push_back(Bell(start, notes[i], length - start, i + 1 == notes.size() ? 0.4 : 0.15, gain));
  }
  return tones;
}

// Lengths come from kEffects, but the start times inside an effect are fixed here. Shortening an
// effect in the table below its last start time would leave that tone a negative length.
std::vector<Tone> EffectTones(GameSound effect) {
  const double length = EffectSeconds(effect);
  switch (effect) {
    case GameSound::PinLand:
      return LandingTones(0, length);
    // The quieter upper note is seven semitones, a fifth, above the main one.
    case GameSound::MarkOk:
      // Bright and ringing: right pin, right place.
      return {Bell(0.0, 88.0, length, 0.06, 1.0), Bell(0.0, 95.0, length, 0.04, 0.3)};
    case GameSound::MarkNotInPlace:
      // Between the two: a rounder note that lifts, the pin is in the code somewhere else.
      return {Tone{.length = length,
                   .frequency = MidiToHz(79.0),
                   .attack = 0.003,
                   .decay = 0.045,
                   .release = 0.02,
                   .glideCents = 200.0,
                   .glideSeconds = 0.05,
                   .partials = {1.0, 0.45, 0.1}}};
    // The second partial is zero, which leaves the fundamental and its third harmonic. The glide
    // of -300 cents is three semitones down, spread over 60 ms of the 130 ms sound.
    case GameSound::MarkKo:
      // Low and dull, sagging: not in the code.
      return {Tone{.length = length,
                   .frequency = MidiToHz(62.0),
                   .attack = 0.003,
                   .decay = 0.035,
                   .release = 0.02,
                   .glideCents = -300.0,
                   .glideSeconds = 0.06,
                   .partials = {1.0, 0.0, 0.3}}};
    case GameSound::LockOpen: {
      // Two latch clicks, then the shackle springing up.
      std::vector<Tone> tones;
      // The clicks fill 0 to 0.05 s and 0.07 to 0.12 s, so both are over before the spring starts
      // at 0.14 s.
      for (double at : {0.0, 0.07}) {
        tones.push_back(Tone{.start = at,
                             .length = 0.05,
                             .frequency = MidiToHz(98.0),
                             .attack = 0.001,
                             .decay = 0.006,
                             .release = 0.01,
                             .partials = {1.0, 0.5, 0.3}});
      }
      // The spring takes what the clicks leave, 0.45 - 0.14 = 0.31 s, and glides by 700 cents, a
      // fifth.
      tones.push_back(Tone{.start = 0.14,
                           .length = length - 0.14,
                           .frequency = MidiToHz(67.0),
                           .gain = 0.8,
                           .attack = 0.005,
                           .decay = 0.12,
                           .release = 0.05,
                           .glideCents = 700.0,
                           .glideSeconds = 0.08,
                           .partials = {1.0, 0.3, 0.15}});
      return tones;
    }
    case GameSound::Refused: {
      // Two short low buzzes, hollow like a square wave: no.
      std::vector<Tone> tones;
      // The buzzes end at 0.09 and 0.19 s, inside the table's 0.2 s with a 10 ms gap between them.
      // Their lengths are fixed, so a longer table entry only adds silence.
      for (double at : {0.0, 0.1}) {
        tones.push_back(Tone{.start = at,
                             .length = 0.09,
                             .frequency = 196.0,
                             .attack = 0.004,
                             .decay = 0.06,
                             .release = 0.02,
                             .glideCents = -80.0,
                             .glideSeconds = 0.09,
                             .partials = {1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14}});
      }
      return tones;
    }
    // The second note is five semitones higher and starts 25 ms late; its length is cut by the
    // same 25 ms so that both end with the effect.
    case GameSound::CoinCount:
      // A coin's ting, two bright notes close together.
      return {Bell(0.0, 100.0, length, 0.03, 1.0), Bell(0.025, 105.0, length - 0.025, 0.04, 0.7)};
    case GameSound::Gift: {
      constexpr std::array<double, 5> notes{79.0, 83.0, 86.0, 91.0, 95.0};
      return Arpeggio(notes, 0.06, length, 0.8);
    }
    case GameSound::Unlock: {
      // Two lead-in notes, then the chord of the new item.
      constexpr std::array<double, 2> leadIn{67.0, 72.0};
      // The lead-in notes both end at 0.3 s, while the chord enters at 0.22 s, so they overlap it
      // by 80 ms instead of leaving a gap.
      std::vector<Tone> tones = Arpeggio(leadIn, 0.1, 0.3, 0.8);
      for (double note : {76.0, 79.0, 84.0}) tones.push_back(Bell(0.22, note, length - 0.22, 0.35, 0.6));
      return tones;
    }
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
      // Laid out as in Arpeggio, but with longer decays than it gives. The starts are 0, 0.09,
      // 0.18 and 0.27 s.
      const std::array<double, 4> notes{72.0, 76.0, 79.0, 84.0};
      for (std::size_t i = 0; i < notes.size(); ++i) {
        const double start = 0.09 * static_cast<double>(i);
        tones.push_back(Bell(start, notes[i], length - start, i + 1 == notes.size() ? 0.55 : 0.25, 1.0));
      }
      // A faint extra note above the top one. It enters with the fourth note, so 0.27 has to
      // follow if the 0.09 step changes.
      tones.push_back(Bell(0.27, 88.0, length - 0.27, 0.45, 0.35));
      return tones;
    }
    case GameSound::Lose: {
      // Three soft falling notes, each sagging a little, over a low root.
      std::vector<Tone> tones;
      // The notes enter at 0, 0.2 and 0.4 s. Each glide lasts as long as its note, so the sag goes
      // on to the end of the sound.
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
      // The root lies an octave below the last note and enters with it, at 0.4 s.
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
  // Reached only by a value that is not an enumerator; EffectSeconds gives 0.0 for the same value.
  return {};
}

// C, A minor, F and G, two bars each; the arpeggio keeps to the C major pentatonic scale so no
// note ever clashes with the pad. -1 is a rest.
constexpr double kEighth = 0.4;
// Each row is one bar of eight eighths, and 64 × 0.4 s makes the 25.6 s of kMusicLoopSeconds.
// Adding or removing bars means changing that constant and the chords too.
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
// MIDI notes, voiced as root, fifth and tenth. The third of A minor is 15 semitones above its root
// and the other thirds 16. Each chord lies under two rows of kArpeggio, so the two tables have to
// keep the same order.
constexpr std::array<std::array<int, 3>, 4> kPadChords{{{48, 55, 64}, {45, 52, 60}, {41, 48, 57}, {43, 50, 59}}};
// Two bars, 16 eighths of 0.4 s; four chords fill the loop exactly.
constexpr double kChordSeconds = 6.4;

// Late tones run past the loop's end: the last pad starts at 19.2 s and lasts 8.0 s, to 27.2 s.
// The renderer is told that this is a loop, and the seamless join depends on it.
std::vector<Tone> MusicTones() {
  std::vector<Tone> tones;
  for (std::size_t slot = 0; slot < kArpeggio.size(); ++slot) {
    // A rest adds no tone, but its slot still counts, so the notes after it keep their time.
    if (kArpeggio[slot] < 0) continue;
    // A note lasts four eighths, so it rings under the three that follow. The first slot of each
    // bar is slightly louder.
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
        // The C at 48 is about 130.8 Hz, so its two voices differ by about 0.31 Hz and beat once
        // in some 3.2 s; higher notes beat faster. The extra 1.6 s holds a chord while the next
        // one rises through its 1.5 s attack.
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

// One effect's settings: seconds is the length of the rendered buffer and peakDb its peak in dB of
// full scale.
struct EffectInfo {
  GameSound sound;
  std::string_view name;
  double seconds;
  float peakDb;
};

// Levels are set so that what can sound together stays under full scale: the winning line's last
// marks, the lock, the win and a late landing over the music.
constexpr std::array<EffectInfo, kAllGameSounds.size()> kEffects{{
    {GameSound::MarkOk, "markOk", 0.13, -17.0f},
    {GameSound::MarkNotInPlace, "markNotInPlace", 0.13, -17.0f},
    {GameSound::MarkKo, "markKo", 0.13, -17.0f},
    {GameSound::LockOpen, "lockOpen", 0.45, -14.0f},
    {GameSound::Win, "win", 1.3, -8.0f},
    {GameSound::Lose, "lose", 1.1, -9.0f},
    {GameSound::Refused, "refused", 0.2, -15.0f},
    {GameSound::CoinCount, "coinCount", 0.12, -20.0f},
    {GameSound::Gift, "gift", 0.75, -11.0f},
    {GameSound::Unlock, "unlock", 0.9, -10.0f},
    {GameSound::Button, "button", 0.09, -12.0f},
    {GameSound::PinLand, "pinLand", 0.16, -15.0f},
}};

// Rows are matched by their sound field, not by position, so their order is free. The pointer
// refers to the static table and stays valid; null means that the value has no row, as with a
// landing id above PinLand.
const EffectInfo* Info(GameSound sound) noexcept {
  for (const EffectInfo& info : kEffects) {
    if (info.sound == sound) return &info;
  }
  return nullptr;
}

}  // namespace

std::string_view GameSoundName(GameSound sound) noexcept {
  const EffectInfo* info = Info(sound);
  return info != nullptr ? info->name : "unknown";
}

double EffectSeconds(GameSound effect) noexcept {
  const EffectInfo* info = Info(effect);
  return info != nullptr ? info->seconds : 0.0;
}

// The fallback equals the quietest level in the table.
float EffectPeakDb(GameSound effect) noexcept {
  const EffectInfo* info = Info(effect);
  return info != nullptr ? info->peakDb : -20.0f;
}

// For PinLand this gives the landing in the first cell.
std::vector<float> SynthesizeGameSound(GameSound effect, int sampleRate) {
  return engine::RenderTones(sampleRate, EffectSeconds(effect), EffectTones(effect), EffectPeakDb(effect), false);
}

// Every cell shares PinLand's length and level; only the pitch differs.
std::vector<float> SynthesizePinLanding(int cell, int sampleRate) {
  const double seconds = EffectSeconds(GameSound::PinLand);
  return engine::RenderTones(sampleRate, seconds, LandingTones(cell, seconds), EffectPeakDb(GameSound::PinLand), false);
}

// PinLand is 11, so cell 3 gives 14, and cell 12 is clamped to 9 and gives 20. PinLand has to stay
// the last enumerator, or a later effect would share an id with a landing.
engine::SoundId PinLandingSound(int cell) noexcept {
  return static_cast<engine::SoundId>(GameSound::PinLand) + std::clamp(cell, 0, kPinLandPitches - 1);
}

// The stop flag is only passed on, and may be null; when given, it must outlive the call.
std::vector<float> SynthesizeMusicLoop(int sampleRate, const std::atomic<bool>* stop) {
  return engine::RenderTones(sampleRate, kMusicLoopSeconds, MusicTones(), kMusicPeakDb, true, stop);
}

engine::SoundBank GameSoundBank() {
  engine::SoundBank bank;
  for (GameSound sound : kAllGameSounds) {
    // The loop below adds this sound as cell 0. Adding it here as well would push the landings up
    // by one, and cell 1 would play the pitch of cell 0.
    if (sound == GameSound::PinLand) continue;
    // The sound is captured by value because the closure is called after this loop has ended.
    bank.effects.push_back([sound](int rate) { return SynthesizeGameSound(sound, rate); });
  }
  // The landings close the bank, so PinLandingSound(cell) is the first one's id plus the cell.
  for (int cell = 0; cell < kPinLandPitches; ++cell) {
    bank.effects.push_back([cell](int rate) { return SynthesizePinLanding(cell, rate); });
  }
  // The bank hands over the flag by reference, while SynthesizeMusicLoop takes a pointer so that
  // other callers can leave it out.
  bank.music = [](int rate, const std::atomic<bool>& stop) { return SynthesizeMusicLoop(rate, &stop); };
  return bank;
}

void PlayGameSound(GameSound sound) { engine::Audio::PlayEffect(static_cast<engine::SoundId>(sound)); }

void PlayPinLanding(int cell) { engine::Audio::PlayEffect(PinLandingSound(cell)); }

}  // namespace pinlock
