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

// Counts operator new calls while a test asks for it (the whole program's allocations go through here).
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Color;

TEST(SceneRendererAllocation, ASteadyFrameAllocatesNothing) {
  engine::World world;
  auto& scene = world.CreateScene("game");
  auto& cameraObject = scene.CreateObject("camera");
  cameraObject.transform().localPosition = {0, 10, -8};
  cameraObject.transform().localRotation = glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0));
  cameraObject.AddComponent<engine::Camera>();
  auto tray = std::make_shared<engine::Mesh>();
  tray->shape = engine::Mesh::Shape::Tray;
  tray->size = {6, 0.3f, 1.4f};
  auto pin = std::make_shared<engine::Mesh>();
  pin->shape = engine::Mesh::Shape::Cylinder;
  pin->size = {1, 0.4f, 1};
  for (int line = 0; line < 3; ++line) {
    auto& t = scene.CreateObject("tray");
    t.transform().localPosition = {0, 0, line * 1.7f};
    t.AddComponent<engine::MeshRenderer>().mesh = tray;
    for (int cell = 0; cell < 4; ++cell) {
      auto& p = scene.CreateObject("pin");
      p.transform().localPosition = {-2.25f + cell * 1.5f, 0.3f, line * 1.7f};
      auto& mr = p.AddComponent<engine::MeshRenderer>();
      mr.mesh = pin;
      mr.material = std::make_shared<engine::Material>(Color{0.9f, 0.3f, 0.2f, 1});
      mr.symbol = cell % 2 == 0 ? "star" : "ring";
    }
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
  g_counting = true;
  for (int i = 0; i < 3; ++i) renderer.Draw(world, target.renderer(), target.pixelSize());
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_GT(renderer.stats().meshes, 10);
}

}  // namespace
