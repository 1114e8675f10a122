#pragma once

#include <memory>

#include "collection/animal_id.hpp"
#include "collection/catalogue.hpp"
#include "collection/hat.hpp"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace pinlock {

class ActiveAnimalRenderer;
class ChangeHatStudioTool;
class ModelLibrary;

// A bare studio for pictures of the character: the character with its hat holder and its animal
// beside it, and a camera, with none of the game around. The hat and animal views take what they
// are told rather than the UI store, and the catalogues' store is in memory: the save is not opened.
struct Studio {
  engine::Camera* camera = nullptr;
  ChangeHatStudioTool* hatTool = nullptr;
  ActiveAnimalRenderer* animal = nullptr;

  // The character alone, wearing `hat`, filling a square picture.
  void FrameHat(Hat hat);
  // The character without a hat and `animal` beside it.
  void FrameAnimal(AnimalId animal);
};

// Builds the studio in `scene` (switched on) from the catalogue and the models.
Studio BuildStudio(engine::Scene& scene, Catalogue catalogue, std::shared_ptr<const ModelLibrary> models);

}  // namespace pinlock
