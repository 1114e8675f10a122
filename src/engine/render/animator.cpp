/*
 * Plays one clip at a time: SetTrigger selects and restarts it, then Update advances it by the
 * frame's delta time and calls its pose.
 */
#include "engine/render/animator.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"

namespace engine {

void Animator::AddClip(const std::string& trigger, float duration, Pose pose) {
  clips_[trigger] = Clip{duration, std::move(pose)};
}

void Animator::SetTrigger(const std::string& trigger) {
  if (triggers_.size() == kKeptTriggers) triggers_.erase(triggers_.begin());
  triggers_.push_back(trigger);
  auto it = clips_.find(trigger);
  if (it == clips_.end()) return;
  current_ = trigger;
  elapsed_ = 0.0f;
  // A clip without a positive duration is posed once at its end and never plays.
  playing_ = it->second.duration > 0.0f;
  // The first pose shows at once, so a clip never starts from whatever the last one left behind.
  if (it->second.pose) it->second.pose(playing_ ? 0.0f : 1.0f);
}

void Animator::Update() {
  if (!playing_) return;
  auto it = clips_.find(current_);
  if (it == clips_.end()) {
    playing_ = false;
    return;
  }
  elapsed_ += gameObject().scene().world().time().deltaTime;
  const float t = std::clamp(elapsed_ / it->second.duration, 0.0f, 1.0f);
  // Cleared before the pose runs, so a pose that sets a trigger keeps the new clip playing.
  if (t >= 1.0f) playing_ = false;
  if (it->second.pose) it->second.pose(t);
}

}  // namespace engine
