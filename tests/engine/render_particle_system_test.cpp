/*
 * Plays bursts of particles and checks their launch, motion, ageing and removal as the world is
 * stepped in fixed frames. Play fills the particle list at once, before a frame runs; after that
 * only stepping the world moves and ages the particles, until their lifetime passes or Stop
 * empties the list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/game_object.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "support/frames.hpp"

namespace {

using testing_support::kFrame;
using testing_support::StepFrames;

struct ParticleSystemTest : testing::Test {
  engine::World world;
  engine::GameObject& object = world.CreateScene("s").CreateObject("confetti");
  engine::ParticleSystem& particles = object.AddComponent<engine::ParticleSystem>();
};

TEST_F(ParticleSystemTest, PlayBurstsFromTheObjectWithinTheConeAndSpeed) {
  object.transform().localPosition = {1, 2, 3};
  particles.settings.count = 200;
  particles.settings.spread = 0.5f;
  particles.Play();
  ASSERT_EQ(particles.particles().size(), 200u);
  EXPECT_TRUE(particles.isPlaying());
  EXPECT_EQ(particles.playCount(), 1);
  for (const auto& p : particles.particles()) {
    EXPECT_EQ(p.position, glm::vec3(1, 2, 3));
    const float speed = glm::length(p.velocity);
    EXPECT_LE(speed, particles.settings.speed + 1e-4f);
    EXPECT_GT(speed, 0.0f);
    EXPECT_LE(std::acos(p.velocity.y / speed), 0.5f + 1e-3f);  // within the cone around up
    EXPECT_EQ(p.age, 0.0f);
  }
}

TEST_F(ParticleSystemTest, TheConeTurnsWithTheObject) {
  object.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, -1));  // up becomes +x
  particles.settings.spread = 0.2f;
  particles.Play();
  // A particle at most 0.2 rad off the axis keeps at least cos 0.2, about 0.98, of its speed along
  // +x.
  for (const auto& p : particles.particles()) EXPECT_GT(p.velocity.x, 0.9f * glm::length(p.velocity));
}

TEST_F(ParticleSystemTest, ParticlesFallOnTheFrameClockAndDieAfterTheirLifetime) {
  particles.settings.count = 10;
  particles.settings.lifetime = 0.5f;
  particles.settings.gravity = -9.0f;
  particles.Play();
  const glm::vec3 v0 = particles.particles()[0].velocity;
  StepFrames(world, 1);
  const auto& p = particles.particles()[0];
  EXPECT_NEAR(p.velocity.y, v0.y - 9.0f * kFrame, 1e-4f);
  // Checked on x, where gravity has no part, so the order of updating velocity and position does
  // not matter.
  EXPECT_NEAR(p.position.x, v0.x * kFrame, 1e-4f);
  EXPECT_NEAR(p.age, kFrame, 1e-6f);
  StepFrames(world, 28);  // 29 frames: younger than 0.5 s
  EXPECT_EQ(particles.particles().size(), 10u);
  // That makes 31 frames, about 0.517 s. Frame 30 falls right on the lifetime, where rounding
  // could decide, so it is not checked.
  StepFrames(world, 2);
  EXPECT_TRUE(particles.particles().empty());
  EXPECT_FALSE(particles.isPlaying());
}

TEST_F(ParticleSystemTest, TimeScaleSlowsThem) {
  world.SetTimeScale(0.5f);
  particles.settings.lifetime = 0.5f;
  particles.Play();
  // Unscaled, 40 frames would be 0.67 s and the burst would be over.
  StepFrames(world, 40);  // 0.33 s of scaled time
  EXPECT_TRUE(particles.isPlaying());
}

TEST_F(ParticleSystemTest, DragSlowsThemAndStopClearsAtOnce) {
  particles.settings.gravity = 0.0f;
  particles.settings.drag = 2.0f;
  particles.Play();
  const float before = glm::length(particles.particles()[0].velocity);
  StepFrames(world, 30);
  // Speed decays by exp(-drag * time): 2 times 0.5 s gives exp(-1). The default lifetime has to
  // exceed 0.5 s for a particle to be left here.
  EXPECT_NEAR(glm::length(particles.particles()[0].velocity), before * std::exp(-1.0f), before * 1e-3f);
  particles.Stop();
  EXPECT_TRUE(particles.particles().empty());
  particles.Play();
  particles.Play();
  // Stop does not reset the play count, and a Play during a burst adds particles instead of
  // replacing them.
  EXPECT_EQ(particles.playCount(), 3);
  EXPECT_EQ(particles.particles().size(), 2u * static_cast<std::size_t>(particles.settings.count));
}

}  // namespace
