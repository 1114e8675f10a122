/*
 * Checks that drawing an unchanged scene takes no memory from operator new once the renderer's
 * caches are warm. The replaced global operator new adds to a shared counter while a flag is up,
 * and the test raises that flag only around three Draw calls, after two uncounted ones. The scene
 * mixes meshes, particles, a post effect, shapes and text, so all of these are held to the same
 * rule.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <new>

#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/post_effect.hpp"
#include "engine/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "platform/headless/offscreen_target.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_session.hpp"
#include "platform/test_meshes.hpp"

// Counts operator new calls while a test asks for it (the whole program's allocations go through here).
namespace {
// Atomic, as operator new may be called from another thread while the test changes the flag.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// A size of zero asks malloc for one byte, since malloc(0) may return null and that would pass for
// a lack of memory. What C code takes straight from malloc is not counted.
void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Both forms must release with free, as the memory came from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Color;

TEST(SceneRendererAllocation, ASteadyFrameAllocatesNothing) {
  engine::World world;
  auto& scene = world.CreateScene("game");
  const auto pins = testing_support::AddCameraOverPinTrays(scene);
  for (std::size_t i = 0; i < pins.size(); ++i) {
    pins[i]->material = std::make_shared<engine::Material>(Color{0.9f, 0.3f, 0.2f, 1});
    pins[i]->symbol = i % 4 % 2 == 0 ? "star" : "ring";
  }
  auto& confetti = scene.CreateObject("confetti").AddComponent<engine::ParticleSystem>();
  confetti.Play();
  scene.CreateObject("post").AddComponent<engine::PostEffect>();
  auto& canvas = scene.CreateObject("canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::CanvasGroup>().alpha = 0.9f;
  auto& bar = canvas.CreateChild("bar");
  bar.AddComponent<engine::RectTransform>().SetCentered({0, -500}, {500, 40});
  auto& image = bar.AddComponent<engine::Image>();
  image.fillAmount = 0.4f;
  image.shadow = 8.0f;
  auto& label = canvas.CreateChild("coins");
  label.AddComponent<engine::RectTransform>().SetCentered({0, 500}, {400, 80});
  label.AddComponent<engine::Text>().text = "1,250 <sprite index=1>";

  platform::SdlSession sdl(false);
  platform::OffscreenTarget target(1);
  platform::SceneRenderer renderer;
  for (int i = 0; i < 2; ++i) renderer.Draw(world, target.renderer(), target.pixelSize());  // warm the caches
  g_allocations = 0;
  // Up only after the counter is cleared, and down again before the checks, so that gtest's own
  // allocations stay out of the count.
  g_counting = true;
  for (int i = 0; i < 3; ++i) renderer.Draw(world, target.renderer(), target.pixelSize());
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  // A frame that drew nothing would allocate nothing too, so the meshes must really have been
  // drawn.
  EXPECT_GT(renderer.stats().meshes, 10);
}

}  // namespace
