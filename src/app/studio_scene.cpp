#include "app/studio_scene.hpp"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "collection/animal_db.hpp"
#include "collection/hat_db.hpp"
#include "collection/model_library.hpp"
#include "collection_views/active_animal_renderer.hpp"
#include "collection_views/active_hat_renderer.hpp"
#include "collection_views/model_filter.hpp"
#include "debug/change_hat_studio_tool.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "persistence/sqldb.hpp"
#include "persistence/user_db.hpp"

namespace pinlock {
namespace {

// The character's parts stand on y = 0 with the top of the head here; hats are modelled from it.
constexpr glm::vec3 kHeadTop{0.0f, 1.78f, 0.0f};
// Beside the character, a little in front, as the shop shows it.
constexpr glm::vec3 kAnimalAt{1.7f, 0.0f, -0.2f};

struct Framing {
  glm::vec3 eye;
  glm::vec3 target;
  float fov;
};
// The character with the tallest hat fits; with an animal, the pair.
constexpr Framing kHatFraming{{0.0f, 1.45f, -9.0f}, {0.0f, 1.4f, 0.0f}, 20.0f};
constexpr Framing kAnimalFraming{{0.8f, 1.05f, -9.0f}, {0.8f, 1.0f, 0.0f}, 25.0f};

void Aim(engine::Camera& camera, const Framing& f) {
  camera.transform().localPosition = f.eye;
  // The camera looks along +z: turn it about y, then tilt it about x towards the target.
  const glm::vec3 d = glm::normalize(f.target - f.eye);
  const float yaw = std::atan2(d.x, d.z);
  const float pitch = std::asin(-d.y);
  camera.transform().localRotation =
      glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)) * glm::angleAxis(pitch, glm::vec3(1.0f, 0.0f, 0.0f));
  camera.fieldOfView = f.fov;
}

}  // namespace

void Studio::FrameHat(Hat hat) {
  hatTool->m_hat = hat;
  animal->Sync(AnimalId::none);
  Aim(*camera, kHatFraming);
}

void Studio::FrameAnimal(AnimalId id) {
  hatTool->m_hat = Hat::hat0None;
  animal->Sync(id);
  Aim(*camera, kAnimalFraming);
}

Studio BuildStudio(engine::Scene& scene, Catalogue catalogue, std::shared_ptr<const ModelLibrary> models) {
  Studio studio;
  engine::GameObject& stores = scene.CreateObject("Catalogues");
  stores.SetActive(false);
  // The catalogues keep owned sets in a user store: a store in memory, so the player's save is
  // never opened by the studio.
  stores.AddComponent<SQLDB>().m_file = ":memory:";
  stores.AddComponent<UserDB>();
  stores.AddComponent<HatDB>(std::move(catalogue.hats));
  stores.AddComponent<AnimalDB>(std::move(catalogue.animals));

  engine::GameObject& character = scene.CreateObject("Character");
  character.SetActive(false);
  const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
  if (const Model* body = models->Find("character")) (void)BuildModel(character, *body, *models, white);
  engine::GameObject& hat = character.CreateChild("Hat");
  hat.transform().localPosition = kHeadTop;
  engine::GameObject& placed = hat.CreateChild("Placement");
  auto& filter = placed.AddComponent<ModelFilter>(models);
  auto& hatView = character.AddComponent<ActiveHatRenderer>();
  hatView.m_meshFilter = &filter;
  hatView.m_transform = &placed.transform();
  hatView.m_gameObject = &hat;
  // The studio says which hat: the view must not follow a UI store the studio does not have.
  hatView.SetEnabled(false);
  auto& tool = character.AddComponent<ChangeHatStudioTool>();
  tool.m_renderer = &hatView;
  studio.hatTool = &tool;

  engine::GameObject& animals = character.CreateChild("Animal");
  animals.transform().localPosition = kAnimalAt;
  // Turned a little towards the character.
  animals.transform().localRotation = glm::angleAxis(glm::radians(-20.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  auto& animalView = animals.AddComponent<ActiveAnimalRenderer>();
  for (const AnimalId id : ALL_ANIMALS) {
    const Model* model = models->Find("animals/" + MemberName(id));
    if (model == nullptr) continue;
    engine::GameObject& object = BuildModel(animals, *model, *models, white);
    object.SetActive(false);
    animalView.m_entries.push_back({id, &object});
  }
  animalView.SetEnabled(false);
  studio.animal = &animalView;

  engine::GameObject& cameraObject = scene.CreateObject("Studio Camera");
  studio.camera = &cameraObject.AddComponent<engine::Camera>();

  stores.SetActive(true);
  character.SetActive(true);
  studio.FrameHat(Hat::hat0None);
  return studio;
}

}  // namespace pinlock
