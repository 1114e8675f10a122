/*
 * Simulates bursts of tumbling particles. Play appends a burst to the shared list, Update moves
 * and ages what is there and drops what has expired, and Stop empties it. The generator starts
 * from a fixed seed and carries on from burst to burst.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"

namespace engine {

void ParticleSystem::Play() {
  ++playCount_;
  const glm::vec3 origin = transform().position();
  const glm::quat rotation = transform().rotation();
  constexpr float tau = 2.0f * std::numbers::pi_v<float>;
  // A negative count would turn into a huge size when cast, hence the floor of 0.
  particles_.reserve(particles_.size() + static_cast<std::size_t>(std::max(0, settings.count)));
  for (int i = 0; i < settings.count; ++i) {
    // Uniform over the cone's cap: cos(theta) evenly between cos(spread) and 1.
    const float cosTheta = random_.Range(std::cos(settings.spread), 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random_.Range(0.0f, tau);
    const glm::vec3 direction{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    // Varied speeds spread the burst out: a setting of 6 gives 3.3 to 6.
    const float speed = settings.speed * random_.Range(0.55f, 1.0f);
    Particle p{};
    p.position = origin;
    p.velocity = rotation * direction * speed;
    // Range excludes its upper bound, so the index stays inside the list.
    p.color = settings.colors.empty() ? Color{}
                                      : settings.colors[static_cast<std::size_t>(
                                            random_.Range(0, static_cast<std::int32_t>(settings.colors.size())))];
    p.age = 0.0f;
    glm::vec3 axis{random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f)};
    // A near-zero vector has no usable direction to normalise, so up stands in.
    p.spinAxis = glm::length(axis) > 1e-3f ? glm::normalize(axis) : glm::vec3(0.0f, 1.0f, 0.0f);
    p.spin = random_.Range(4.0f, 12.0f) * (random_.value() < 0.5f ? -1.0f : 1.0f);
    p.angle = random_.Range(0.0f, tau);
    particles_.push_back(p);
  }
}

void ParticleSystem::Stop() { particles_.clear(); }

void ParticleSystem::Update() {
  if (particles_.empty()) return;
  const float dt = gameObject().scene().world().time().deltaTime;
  // Exponential decay doesn't depend on the frame rate: drag of 1 alone leaves about 37% of the
  // velocity after one second, however many frames that takes.
  const float keep = settings.drag > 0.0f ? std::exp(-settings.drag * dt) : 1.0f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y += settings.gravity * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
  }
  const float lifetime = settings.lifetime;
  std::erase_if(particles_, [lifetime](const Particle& p) { return p.age >= lifetime; });
}

}  // namespace engine
