#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/random.hpp"

namespace engine {

// A burst of coloured particles simulated on the frame clock (confetti and the like).
class ParticleSystem : public Component {
 public:
  struct Settings {
    int count = 120;
    float lifetime = 2.5f;
    float speed = 6.0f;
    float spread = 0.6f;  // cone half-angle around up, radians
    float gravity = -9.0f;
    float size = 0.15f;
    float drag = 0.0f;  // share of the velocity lost per second (air drag; confetti flutter with 1 to 2)
    std::vector<Color> colors{Color{1, 0.3f, 0.3f, 1}, Color{1, 0.85f, 0.2f, 1}, Color{0.3f, 0.8f, 1, 1}};
  };
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    Color color;
    float age;
    glm::vec3 spinAxis{0.0f, 1.0f, 0.0f};  // unit axis the flake tumbles about
    float spin = 0.0f;                     // radians per second
    float angle = 0.0f;                    // current tumble angle, radians
  };

  Settings settings;

  // A burst of `settings.count` particles from the object's world position, up along its rotation;
  // a burst while one is in the air adds to it.
  void Play();
  // Removes every particle at once.
  void Stop();
  [[nodiscard]] bool isPlaying() const noexcept { return !particles_.empty(); }
  [[nodiscard]] int playCount() const noexcept { return playCount_; }
  [[nodiscard]] const std::vector<Particle>& particles() const noexcept { return particles_; }

 protected:
  void Update() override;

 private:
  std::vector<Particle> particles_;
  Random random_{7};
  int playCount_ = 0;
};

}  // namespace engine
