/*
 * Builds the objects that answer a player's line: pooled indicator marks, an animated padlock,
 * confetti and coloured water with a vignette. Both public builders run the same construction and
 * differ only in how root objects are made and switched on. Roots stay inactive while components
 * are added and their fields filled in, so activation comes last. The padlock's motion is computed
 * by clip functions that write whole poses to its transforms, with progress running from 0 to 1.
 * The returned struct holds plain pointers to components that their scene objects own.
 */
#include "board/feedback_setup.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <numbers>

#include "board/indicator.hpp"
#include "board/indicator_pool.hpp"
#include "board/indicator_renderer.hpp"
#include "board/lock_animation_controller.hpp"
#include "board/water_color_renderer.hpp"
#include "board/win_confetti_renderer.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/post_effect.hpp"
#include "engine/scene.hpp"
#include "services/loading_scenes.hpp"

namespace pinlock {
namespace {

using engine::Mesh;

constexpr float kPi = std::numbers::pi_v<float>;

std::shared_ptr<const Mesh> MakeMesh(Mesh::Shape shape, glm::vec3 size, std::string name) {
  auto mesh = std::make_shared<Mesh>();
  mesh->shape = shape;
  mesh->size = size;
  mesh->name = std::move(name);
  return mesh;
}

// The mesh may be shared between renderers, but each call makes a new material, so recolouring one
// object leaves the others as they are.
engine::MeshRenderer& AddMesh(engine::GameObject& object, std::shared_ptr<const Mesh> mesh, engine::Color color) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.material = std::make_shared<engine::Material>(color);
  return renderer;
}

// --- indicators ------------------------------------------------------------------------------------

std::shared_ptr<const Mesh> IndicatorMesh(const FeedbackDesign::IndicatorLook& look, const std::string& name) {
  return MakeMesh(Mesh::Shape::Cylinder, {look.diameter, 0.06f, look.diameter}, "indicator " + name);
}

// A dark rim just under every mark: it parts the mark from a pin of its own colour beside it and from
// the water under the tray's edge.
constexpr float kOutlineWidth = 0.05f;
const engine::Color kOutline = engine::Color::FromBytes(0, 0, 0);

// The rim adds the outline width on both sides: a mark 0.4 across gets a rim 0.5 across. It is
// also slightly thinner than the mark.
std::shared_ptr<const Mesh> OutlineMesh(const FeedbackDesign::IndicatorLook& look, const std::string& name) {
  const float rim = look.diameter + 2.0f * kOutlineWidth;
  return MakeMesh(Mesh::Shape::Cylinder, {rim, 0.05f, rim}, "indicator outline " + name);
}

// Puts the mark on the holder itself and adds no rim; callers place the rim as a separate object,
// because it needs its own height and colour.
engine::MeshRenderer& AddIndicatorMark(engine::GameObject& holder, const FeedbackDesign::IndicatorLook& look,
                                       std::shared_ptr<const Mesh> mesh) {
  auto& renderer = AddMesh(holder, std::move(mesh), look.color);
  renderer.symbol = look.symbol;
  renderer.symbolColor = look.symbolColor;
  renderer.highContrast = engine::MeshRenderer::HighContrastLook::lightened;
  return renderer;
}

// Returns a factory that can run long after this call, so it captures the look and offset by
// value. The two meshes are made once here and shared by every indicator it creates. They must be
// made before the name is moved into the lambda.
ObjectTemplate IndicatorTemplate(std::string name, const FeedbackDesign::IndicatorLook& look, glm::vec3 offset) {
  auto mesh = IndicatorMesh(look, name);
  auto outline = OutlineMesh(look, name);
  return [name = std::move(name), look, offset, mesh, outline](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& object = scene.CreateObject("Indicator " + name);
    object.AddComponent<Indicator>();
    engine::GameObject& mark = object.CreateChild("Mark");
    // Meshes are centred on their object, so the 0.06 high mark lifted by 0.03 stands on the
    // offset point, from 0 to 0.06.
    mark.transform().localPosition = offset + glm::vec3(0.0f, 0.03f, 0.0f);
    AddIndicatorMark(mark, look, mesh);
    engine::GameObject& rim = object.CreateChild("Outline");
    // The rim reaches from -0.005 to 0.045, which keeps its top 0.015 below the mark's: only the
    // ring outside the mark shows, and the two top faces do not fight for depth.
    rim.transform().localPosition = offset + glm::vec3(0.0f, 0.02f, 0.0f);
    AddMesh(rim, outline, kOutline);
    return object;
  };
}

// --- the padlock -----------------------------------------------------------------------------------

// Body 1.6 x 1.3 with the shackle on top; the shackle's object sits on its left leg, which it
// swings about when the lock opens.
constexpr glm::vec3 kBodySize{1.6f, 1.3f, 0.7f};
// Distance between the legs. At 1.0 they stand at x -0.5 and 0.5, inside the body's half width of
// 0.8.
constexpr float kLegSpan = 1.0f;
constexpr float kBar = 0.24f;
constexpr float kLegHeight = 0.7f;
// How far the shackle rises when it opens, and also the length of the hidden leg root, so the
// raised left leg still reaches down to the body's top. Change one use and the other must follow.
constexpr float kRise = 0.45f;
// The shackle's origin at rest: the foot of the left leg, at (-0.5, 1.3, 0) on top of the body.
const glm::vec3 kShackleClosed{-kLegSpan * 0.5f, kBodySize.y, 0.0f};

// Plain pointers into the lock's own hierarchy. The clips keep copies, so these objects must live
// as long as the animator that plays them.
struct LockParts {
  engine::Transform* rig = nullptr;  // shaken and bounced: the whole lock
  engine::Transform* shackle = nullptr;
  // The left leg's lower part, which a closed lock hides in its body; shown only while the shackle is up
  // (drawn in a closed lock it would show through the body's front).
  engine::GameObject* legRoot = nullptr;
};

// The default values are the closed lock at rest. The open pose starts from them and the reset
// clip blends towards them, so changing a default changes both.
struct LockPose {
  glm::vec3 rigPosition{0.0f};
  glm::quat rigRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 rigScale{1.0f};
  glm::vec3 shacklePosition = kShackleClosed;
  glm::quat shackleRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

LockPose Capture(const LockParts& p) {
  return {p.rig->localPosition, p.rig->localRotation, p.rig->localScale, p.shackle->localPosition,
          p.shackle->localRotation};
}

void Apply(const LockParts& p, const LockPose& pose) {
  p.rig->localPosition = pose.rigPosition;
  p.rig->localRotation = pose.rigRotation;
  p.rig->localScale = pose.rigScale;
  p.shackle->localPosition = pose.shacklePosition;
  p.shackle->localRotation = pose.shackleRotation;
  // Whether the leg root shows is derived from the pose and not stored in it, so each clip gets it
  // right by going through here. The small margin keeps rounding at the closed height from
  // switching it on.
  p.legRoot->SetActive(pose.shacklePosition.y > kShackleClosed.y + 1e-3f);
}

float Segment(float t, float from, float to) { return std::clamp((t - from) / (to - from), 0.0f, 1.0f); }
// Starts fast and settles gently: 0.5 is already 0.875 of the way.
float CubicOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); }

LockPose OpenPose() {
  LockPose pose;
  pose.shacklePosition = kShackleClosed + glm::vec3(0.0f, kRise, 0.0f);
  // The right-hand rotation applies first, so the shackle tilts about z and the tilted shackle is
  // then turned about y. Swapping the factors gives a different pose.
  pose.shackleRotation = glm::angleAxis(glm::radians(-50.0f), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 0, 1));
  return pose;
}

void AddLockClips(engine::Animator& animator, LockParts parts) {
  // A short shake from side to side, dying out, with a little rocking.
  animator.AddClip(LockAnimationController::kShake, 0.6f, [parts](float t) {
    // Starts from the current pose so the shackle stays where it is; the rig's three values are
    // all overwritten below.
    LockPose pose = Capture(parts);
    const float fade = 1.0f - t;
    // Four full swings whose width shrinks to nothing. At t = 1/16 the sine is 1 and the fade
    // 0.9375, giving a shift of about 0.19 and a tilt of about 5.6 degrees; at t = 1 both are
    // zero, so the lock ends at rest.
    const float swing = std::sin(t * 2.0f * kPi * 4.0f) * fade;
    pose.rigPosition = glm::vec3(0.2f * swing, 0.0f, 0.0f);
    pose.rigRotation = glm::angleAxis(glm::radians(6.0f * swing), glm::vec3(0, 0, 1));
    pose.rigScale = glm::vec3(1.0f);
    Apply(parts, pose);
  });
  // The shackle springs up, then swings and tilts open; the body hops twice as it lets go.
  animator.AddClip(LockAnimationController::kUnlock, 0.9f, [parts](float t) {
    const LockPose open = OpenPose();
    LockPose pose;
    // The rise ends at 0.35 and the swing starts at 0.25, so they overlap. By 0.25 the shackle is
    // about 98 percent up, and it has nearly cleared the body before it turns. Both start from the
    // closed pose, wherever the shackle stood before.
    const float rise = CubicOut(Segment(t, 0.0f, 0.35f));
    const float swing = CubicOut(Segment(t, 0.25f, 1.0f));
    pose.shacklePosition = glm::mix(kShackleClosed, open.shacklePosition, rise);
    pose.shackleRotation = glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), open.shackleRotation, swing);
    const float hop = Segment(t, 0.0f, 0.7f);
    // The absolute sine makes two arcs, and the last factor lowers the second: about 0.26 high at
    // a quarter of the hop, then about 0.09 at three quarters.
    pose.rigPosition = glm::vec3(0.0f, 0.35f * std::abs(std::sin(hop * 2.0f * kPi)) * (1.0f - hop), 0.0f);
    // A brief squash over the first fifth, back to zero at its end. At its peak, t = 0.1, the lock
    // is 0.92 high and 1.08 wide and deep.
    const float squash = 0.08f * std::sin(Segment(t, 0.0f, 0.2f) * kPi);
    pose.rigScale = glm::vec3(1.0f + squash, 1.0f - squash, 1.0f + squash);
    Apply(parts, pose);
  });
  // Back to closed from wherever the lock stands (open after a win, at rest after a loss).
  auto from = std::make_shared<LockPose>();
  // The starting pose sits behind a shared pointer because it must outlast one call: the clip
  // function runs once per sample, and copies of it have to see the same pose.
  animator.AddClip(LockAnimationController::kReset, 0.35f, [parts, from](float t) {
    // Captured only at the start of the clip. Capturing at later samples would blend from an
    // already blended pose and change the easing.
    if (t <= 0.0f) *from = Capture(parts);
    const float k = CubicOut(t);
    const LockPose closed;
    LockPose pose;
    pose.rigPosition = glm::mix(from->rigPosition, closed.rigPosition, k);
    pose.rigRotation = glm::slerp(from->rigRotation, closed.rigRotation, k);
    pose.rigScale = glm::mix(from->rigScale, closed.rigScale, k);
    pose.shacklePosition = glm::mix(from->shacklePosition, closed.shacklePosition, k);
    pose.shackleRotation = glm::slerp(from->shackleRotation, closed.shackleRotation, k);
    Apply(parts, pose);
  });
}

// Makes a root object that stays off until the whole feedback (or scene) is built.
using MakeRoot = std::function<engine::GameObject&(std::string)>;

void BuildLock(const MakeRoot& makeRoot, const FeedbackDesign::Lock& design, BoardFeedback& out) {
  engine::GameObject& root = makeRoot("Lock");
  // Placement goes on the root while the clips write absolute values to the rig below it, so the
  // animation never overwrites the designed position, rotation or scale.
  root.transform().localPosition = design.position;
  root.transform().localRotation = engine::FromEulerDegrees(design.rotation);
  root.transform().localScale = glm::vec3(design.scale);

  engine::GameObject& rig = root.CreateChild("Rig");
  engine::GameObject& body = rig.CreateChild("Body");
  // Raised by half its height so that the rig's origin is at the bottom of the body, which is what
  // the shackle's closed height is measured from.
  body.transform().localPosition = {0.0f, kBodySize.y * 0.5f, 0.0f};
  auto& bodyMesh = AddMesh(body, MakeMesh(Mesh::Shape::Box, kBodySize, "lock body"), design.body);
  bodyMesh.symbol = "drop";
  bodyMesh.symbolColor = design.keyhole;

  engine::GameObject& shackle = rig.CreateChild("Shackle");
  shackle.transform().localPosition = kShackleClosed;
  const auto leg = MakeMesh(Mesh::Shape::Cylinder, {kBar, kLegHeight, kBar}, "lock shackle leg");
  const auto corner = MakeMesh(Mesh::Shape::Sphere, {kBar, kBar, kBar}, "lock shackle corner");
  // Positions are relative to the left leg, the shackle's pivot, so the legs are at 0 and 1.0
  // instead of either side of the centre. The spheres round the joints where legs and top bar
  // meet.
  for (float x : {0.0f, kLegSpan}) {
    engine::GameObject& part = shackle.CreateChild("Leg");
    part.transform().localPosition = {x, kLegHeight * 0.5f, 0.0f};
    AddMesh(part, leg, design.shackle);
    engine::GameObject& round = shackle.CreateChild("Corner");
    round.transform().localPosition = {x, kLegHeight, 0.0f};
    AddMesh(round, corner, design.shackle);
  }
  engine::GameObject& legRoot = shackle.CreateChild("Leg Root");
  // Hangs below the pivot from -0.45 to 0. Once the shackle has risen by 0.45, its lower end is
  // level with the body's top.
  legRoot.transform().localPosition = {0.0f, -kRise * 0.5f, 0.0f};
  AddMesh(legRoot, MakeMesh(Mesh::Shape::Cylinder, {kBar, kRise, kBar}, "lock shackle leg root"), design.shackle);
  // Matches the closed pose the lock is built in; from then on the clips switch it through the
  // pose.
  legRoot.SetActive(false);
  engine::GameObject& top = shackle.CreateChild("Top");
  top.transform().localPosition = {kLegSpan * 0.5f, kLegHeight, 0.0f};
  AddMesh(top, MakeMesh(Mesh::Shape::Box, {kLegSpan, kBar, kBar}, "lock shackle top"), design.shackle);

  auto& animator = root.AddComponent<engine::Animator>();
  AddLockClips(animator, {&rig.transform(), &shackle.transform(), &legRoot});
  auto& controller = root.AddComponent<LockAnimationController>();
  controller.m_animator = &animator;
  controller.m_delay = design.delay;
  out.lock = &controller;
  out.lockAnimator = &animator;
}

// Creates the roots in a fixed order and fills in each component's fields as it goes. It leaves
// activation to the caller, since components that start earlier could find pointers and settings
// still unset.
BoardFeedback Build(const MakeRoot& makeRoot, const FeedbackDesign& design) {
  BoardFeedback out;

  engine::GameObject& poolObject = makeRoot("Indicator Pool");
  auto& pool = poolObject.AddComponent<IndicatorPool>();
  pool.m_size = design.indicators.poolSize;
  const glm::vec3 offset = design.indicators.offset;
  // One template for each of three cell states, all sharing the same offset and differing in look.
  pool.m_entries = {{CellState::ok, IndicatorTemplate("ok", design.indicators.ok, offset)},
                    {CellState::notInPlace, IndicatorTemplate("notInPlace", design.indicators.notInPlace, offset)},
                    {CellState::ko, IndicatorTemplate("ko", design.indicators.ko, offset)}};
  out.pool = &pool;

  engine::GameObject& holder = makeRoot("Indicators");
  out.indicators = &holder.AddComponent<IndicatorRenderer>();

  BuildLock(makeRoot, design.lock, out);

  engine::GameObject& confetti = makeRoot("Confetti");
  confetti.transform().localPosition = design.confetti.position;
  auto& particles = confetti.AddComponent<engine::ParticleSystem>();
  particles.settings.count = design.confetti.count;
  particles.settings.speed = design.confetti.speed;
  particles.settings.spread = design.confetti.spread;
  particles.settings.lifetime = design.confetti.lifetime;
  particles.settings.size = design.confetti.size;
  particles.settings.drag = 1.4f;
  particles.settings.gravity = -9.0f;
  // An empty palette keeps the particle system's own colours.
  if (!design.confetti.colors.empty()) particles.settings.colors = design.confetti.colors;
  auto& confettiRenderer = confetti.AddComponent<WinConfettiRenderer>();
  confettiRenderer.m_delay = design.confetti.delay;
  out.confetti = &confettiRenderer;
  out.particles = &particles;

  engine::GameObject& water = makeRoot("Water");
  water.transform().localPosition = design.water.position;
  // An empty palette falls back to a fixed blue, because front() on an empty vector is undefined.
  const engine::Color first =
      design.water.colors.empty() ? engine::Color::FromBytes(22, 84, 122) : design.water.colors.front();
  // The quad lies flat, so the design's two-dimensional y becomes the depth along z.
  auto& plane =
      AddMesh(water, MakeMesh(Mesh::Shape::Quad, {design.water.size.x, 1.0f, design.water.size.y}, "water"), first);
  plane.sortingLayer = -1;  // under the board, whatever the distances
  engine::GameObject& effects = makeRoot("Post Effects");
  auto& vignette = effects.AddComponent<engine::PostEffect>();
  vignette.vignetteIntensity = design.water.vignetteIntensity;
  auto& waterRenderer = water.AddComponent<WaterColorRenderer>();
  waterRenderer.m_colors = design.water.colors;
  // The renderer holds the very material the plane draws with, so a colour written to it shows on
  // the water without touching the mesh renderer.
  waterRenderer.m_material = plane.material;
  waterRenderer.m_postEffect = &vignette;
  waterRenderer.m_vignetteAlpha = design.water.vignetteAlpha;
  // Until the first level is published the scene shows the palette's first colour.
  waterRenderer.SetColor(first);
  out.water = &waterRenderer;
  out.vignette = &vignette;
  return out;
}

}  // namespace

// For marks outside the pool. The mark sits on the holder's own origin and the rim 0.01 lower, the
// same spacing as in the pooled indicators.
engine::MeshRenderer& AddIndicatorMark(engine::GameObject& holder, const FeedbackDesign::IndicatorLook& look) {
  engine::GameObject& rim = holder.CreateChild("Outline");
  rim.transform().localPosition = {0.0f, -0.01f, 0.0f};
  AddMesh(rim, OutlineMesh(look, "mark"), kOutline);
  return AddIndicatorMark(holder, look, IndicatorMesh(look, "mark"));
}

// Makes its own inactive roots in an existing scene and remembers them, so they can be switched on
// together.
BoardFeedback BuildBoardFeedback(engine::Scene& scene, const FeedbackDesign& design) {
  std::vector<engine::GameObject*> roots;
  BoardFeedback out = Build(
      [&scene, &roots](std::string name) -> engine::GameObject& {
        engine::GameObject& object = scene.CreateObject(std::move(name));
        object.SetActive(false);
        roots.push_back(&object);
        return object;
      },
      design);
  // Runs only after everything is wired, in creation order: the indicator pool comes first and the
  // post effects last.
  for (engine::GameObject* root : roots) root->SetActive(true);
  return out;
}

// Here the builder supplies the roots, and switching them on is left to it.
BoardFeedback BuildBoardFeedback(SceneBuilder& builder, const FeedbackDesign& design) {
  return Build([&builder](std::string name) -> engine::GameObject& { return builder.Root(std::move(name)); }, design);
}

}  // namespace pinlock
