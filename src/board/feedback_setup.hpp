#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/color.hpp"

namespace engine {
class MeshRenderer;
class Animator;
class GameObject;
class ParticleSystem;
class PostEffect;
class Scene;
}  // namespace engine

namespace pinlock {

class IndicatorPool;
class SceneBuilder;
class IndicatorRenderer;
class LockAnimationController;
class WaterColorRenderer;
class WinConfettiRenderer;

// What a designer tunes of the board's feedback: result indicators, the lock, confetti, water and vignette.
struct FeedbackDesign {
  // How one cell state's indicator looks. The three states differ in shape as well as colour, so they
  // read without telling colours apart.
  struct IndicatorLook {
    engine::Color color;
    float diameter = 0.5f;
    std::string symbol;  // drawn on its face (see engine::MeshRenderer::symbol); empty for none
    engine::Color symbolColor{1.0f, 1.0f, 1.0f, 1.0f};
  };
  struct Indicators {
    // Per state; at least lines x cells of the largest board, since every scored line keeps its own.
    std::int32_t poolSize = 5;
    // From the cell's centre to the marker: beside the pin, where the pin does not hide it.
    glm::vec3 offset{0.0f, 0.02f, -0.62f};
    // ok: a full green disc; notInPlace: a golden ring (a disc with a dark dot); ko: a grey disc with a dark
    // dash. No pin kind has these colours or symbols (tests/game/mark_legibility_test.cpp).
    IndicatorLook ok{engine::Color::FromBytes(46, 204, 113), 0.5f, "", engine::Color::FromBytes(255, 255, 255)};
    IndicatorLook notInPlace{engine::Color::FromBytes(255, 200, 61), 0.5f, "dot", engine::Color::FromBytes(28, 40, 51)};
    IndicatorLook ko{engine::Color::FromBytes(174, 182, 191), 0.42f, "dash", engine::Color::FromBytes(28, 40, 51)};
  } indicators;

  struct Lock {
    // Behind the last line of the largest board, leaning back towards the camera.
    glm::vec3 position{0.0f, 0.0f, 10.2f};
    glm::vec3 rotation{20.0f, 0.0f, 0.0f};  // Euler degrees: pitch, yaw, roll
    float scale = 0.9f;
    float delay = 1.5f;  // seconds from a scored line to the shake or the opening
    engine::Color body = engine::Color::FromBytes(230, 174, 46);
    engine::Color shackle = engine::Color::FromBytes(196, 204, 212);
    engine::Color keyhole = engine::Color::FromBytes(60, 40, 16);
  } lock;

  struct Confetti {
    glm::vec3 position{0.0f, 0.5f, 0.0f};
    float delay = 1.0f;  // seconds from the win
    std::int32_t count = 180;
    float speed = 16.0f;
    float spread = 0.75f;  // radians around up
    float lifetime = 3.5f;
    float size = 0.4f;
    std::vector<engine::Color> colors{engine::Color::FromBytes(231, 76, 60),  engine::Color::FromBytes(241, 196, 15),
                                      engine::Color::FromBytes(46, 204, 113), engine::Color::FromBytes(52, 152, 219),
                                      engine::Color::FromBytes(155, 89, 182), engine::Color::FromBytes(255, 255, 255)};
  } confetti;

  struct Water {
    // The plane lies under the board and just covers what the widest camera sees of it: a plane
    // reaching far out of the view projects to huge screen coordinates, which rasterisers handle badly.
    glm::vec3 position{0.0f, -1.0f, 10.0f};
    glm::vec2 size{64.0f, 60.0f};  // across (x) and along (z) the board
    // Calm blues and greens, dark enough for the pins to stand out.
    std::vector<engine::Color> colors{engine::Color::FromBytes(22, 84, 122), engine::Color::FromBytes(18, 102, 112),
                                      engine::Color::FromBytes(28, 70, 128), engine::Color::FromBytes(16, 96, 92),
                                      engine::Color::FromBytes(40, 64, 110), engine::Color::FromBytes(24, 110, 134)};
    float vignetteAlpha = 0.05f;
    float vignetteIntensity = 0.45f;
  } water;
};

// What BuildBoardFeedback made, for the scene's other parts and for tests.
struct BoardFeedback {
  IndicatorPool* pool = nullptr;
  IndicatorRenderer* indicators = nullptr;
  LockAnimationController* lock = nullptr;
  engine::Animator* lockAnimator = nullptr;
  WinConfettiRenderer* confetti = nullptr;
  engine::ParticleSystem* particles = nullptr;
  WaterColorRenderer* water = nullptr;
  engine::PostEffect* vignette = nullptr;
};

// The mark a scored cell gets, drawn as the board draws it: a flat disc of the look's colour with its
// symbol, on `holder`, over its dark rim. The how-to-play pages show the same marks through it.
engine::MeshRenderer& AddIndicatorMark(engine::GameObject& holder, const FeedbackDesign::IndicatorLook& look);

// Builds the board's feedback in the game scene: the indicator pool with its three templates and their
// holder, the padlock with its animator and controller, the confetti, the water plane and the vignette.
// The puzzle store's holder must be in the scene already: the views subscribe to it as they wake.
BoardFeedback BuildBoardFeedback(engine::Scene& scene, const FeedbackDesign& design);
// The same as a step of a scene build: its roots come on with the rest of the scene.
BoardFeedback BuildBoardFeedback(SceneBuilder& builder, const FeedbackDesign& design);

}  // namespace pinlock
