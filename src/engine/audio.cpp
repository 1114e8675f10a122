/*
 * Keeps one process-wide sound state behind one mutex: the two switches, the current backend and
 * the default recorder. The calls that reach a backend read or change that state under the lock,
 * copy the pointer out, and call through the copy once the lock is released. The recorder guards
 * its own log and switches with a second mutex, so one thread can read it while another plays
 * effects.
 */
#include "engine/audio.hpp"

#include <utility>

#include "engine/world.hpp"

namespace engine {
namespace {

struct AudioState {
  std::mutex mutex;
  // Declared before `backend`, which is initialised from it. It is never replaced, so the
  // reference Recorder() gives out stays valid while this state lives.
  std::shared_ptr<AudioRecorder> recorder = std::make_shared<AudioRecorder>();
  std::shared_ptr<AudioBackend> backend = recorder;
  bool musicOn = false;
  bool effectsOn = true;
};

AudioState& State() {
  static AudioState state;
  return state;
}

}  // namespace

void AudioRecorder::PlayEffect(SoundId effect) {
  // The clock is read before the lock is taken, so `mutex_` covers only the append.
  const World* world = World::CurrentOrNull();
  const double time = world != nullptr ? world->time().time : 0.0;
  std::lock_guard lock(mutex_);
  played_.push_back(PlayedEffect{effect, time});
}

void AudioRecorder::SetMusicOn(bool on) {
  std::lock_guard lock(mutex_);
  musicOn_ = on;
}

void AudioRecorder::SetEffectsOn(bool on) {
  std::lock_guard lock(mutex_);
  effectsOn_ = on;
}

std::vector<SoundId> AudioRecorder::Played() const {
  std::lock_guard lock(mutex_);
  std::vector<SoundId> ids;
  ids.reserve(played_.size());
  for (const PlayedEffect& p : played_) ids.push_back(p.id);
  return ids;
}

std::vector<PlayedEffect> AudioRecorder::Timeline() const {
  std::lock_guard lock(mutex_);
  return played_;
}

bool AudioRecorder::musicOn() const {
  std::lock_guard lock(mutex_);
  return musicOn_;
}

bool AudioRecorder::effectsOn() const {
  std::lock_guard lock(mutex_);
  return effectsOn_;
}

void AudioRecorder::Clear() {
  std::lock_guard lock(mutex_);
  played_.clear();
}

// The backend is called outside the lock: a backend may take its own device lock, and must not
// wait on ours while the audio thread waits on it.
void Audio::PlayEffect(SoundId effect) {
  std::shared_ptr<AudioBackend> backend;
  {
    std::lock_guard lock(State().mutex);
    if (!State().effectsOn) return;
    // The copied pointer keeps the backend alive through the call below, even if SetBackend swaps
    // it out meanwhile.
    backend = State().backend;
  }
  backend->PlayEffect(effect);
}

void Audio::SetMusicOn(bool on) {
  std::shared_ptr<AudioBackend> backend;
  {
    std::lock_guard lock(State().mutex);
    State().musicOn = on;
    backend = State().backend;
  }
  backend->SetMusicOn(on);
}

void Audio::SetEffectsOn(bool on) {
  std::shared_ptr<AudioBackend> backend;
  {
    std::lock_guard lock(State().mutex);
    State().effectsOn = on;
    backend = State().backend;
  }
  backend->SetEffectsOn(on);
}

bool Audio::MusicOn() {
  std::lock_guard lock(State().mutex);
  return State().musicOn;
}

bool Audio::EffectsOn() {
  std::lock_guard lock(State().mutex);
  return State().effectsOn;
}

void Audio::SetBackend(std::shared_ptr<AudioBackend> backend) {
  bool musicOn = false;
  bool effectsOn = true;
  {
    std::lock_guard lock(State().mutex);
    // Null selects the recorder. The next line puts the actual choice back in `backend`, so the
    // calls after the lock never go through a null pointer.
    State().backend = backend ? backend : State().recorder;
    backend = State().backend;
    musicOn = State().musicOn;
    effectsOn = State().effectsOn;
  }
  backend->SetEffectsOn(effectsOn);
  backend->SetMusicOn(musicOn);
}

std::shared_ptr<AudioBackend> Audio::Backend() {
  std::lock_guard lock(State().mutex);
  return State().backend;
}

AudioRecorder& Audio::Recorder() {
  std::lock_guard lock(State().mutex);
  return *State().recorder;
}

void Audio::Reset() {
  std::shared_ptr<AudioRecorder> recorder;
  {
    std::lock_guard lock(State().mutex);
    // The outgoing backend gets no switch calls from here; only the recorder is emptied and told
    // the starting values.
    State().backend = State().recorder;
    State().musicOn = false;
    State().effectsOn = true;
    recorder = State().recorder;
  }
  recorder->Clear();
  recorder->SetMusicOn(false);
  recorder->SetEffectsOn(true);
}

}  // namespace engine
