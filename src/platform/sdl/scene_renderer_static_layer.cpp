/*
 * Keeps the items that have stopped changing in a texture, so that a frame can copy them at once
 * and draw just the live ones over them. Remember counts how long each mesh has looked alike, and
 * Choose turns those counts into a live flag per item. Holds tells whether the texture still fits
 * the frame; CanJoin, BeginJoin and EndJoin add items to it, while BeginBake and EndBake start its
 * list anew. A second texture holds the layer with a cover drawn over it, and goes stale whenever
 * the bake count moves. A Begin that returns true leaves the render target redirected until its
 * End restores it.
 */
#include "platform/sdl/scene_renderer_static_layer.hpp"

#include <algorithm>
#include <functional>

namespace platform {
namespace {

// Boxes that merely share an edge do not overlap: for (0, 0, 10, 10) and (10, 0, 20, 10), 10 < 10
// fails.
bool Overlap(glm::vec4 a, glm::vec4 b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

// A mesh that just moved is likely to move again (a pin easing into place, an indicator popping up): it is
// kept only after this many frames at rest, so the layer is not made again at every step of its animation.
constexpr int kRestFrames = 20;

}  // namespace

bool StaticLayer::Supported(SDL_Renderer* renderer) {
  if (renderer != checked_) {
    // Textures belong to the renderer that made them, so they go before another one is used.
    // Release also clears checked_, so it must run before the assignment.
    Release();
    checked_ = renderer;
    SDL_RendererInfo info;
    supported_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                 SDL_RenderTargetSupported(renderer) == SDL_TRUE;
  }
  return supported_;
}

// Needs seen_ sorted by renderer pointer. The key is compared again here, so a mesh that moved
// this frame is not at rest, however high its count.
bool StaticLayer::AtRest(const DrawnMesh& key) const {
  if (key.renderer == nullptr) return false;
  const auto it = std::lower_bound(seen_.begin(), seen_.end(), key.renderer, [](const Seen& s, const auto* r) {
    return std::less<const engine::MeshRenderer*>{}(s.key.renderer, r);
  });
  return it != seen_.end() && it->stillFrames >= kRestFrames && it->key.DrawsAlike(key);
}

void StaticLayer::Remember(const MeshPass& meshes) {
  seenScratch_.clear();
  for (const DrawnMesh& key : meshes.Keys()) {
    if (key.renderer == nullptr) continue;
    const auto it = std::lower_bound(seen_.begin(), seen_.end(), key.renderer, [](const Seen& s, const auto* r) {
      return std::less<const engine::MeshRenderer*>{}(s.key.renderer, r);
    });
    const bool alike = it != seen_.end() && it->key.DrawsAlike(key);
    // A mesh starts at 0 when first seen, so it takes 20 further alike calls to count as at rest.
    // One that is missing for a frame drops out and starts over.
    seenScratch_.push_back(Seen{key, alike ? it->stillFrames + 1 : 0});
  }
  std::sort(seenScratch_.begin(), seenScratch_.end(), [](const Seen& a, const Seen& b) {
    return std::less<const engine::MeshRenderer*>{}(a.key.renderer, b.key.renderer);
  });
  seen_.swap(seenScratch_);
}

bool StaticLayer::OverlapsLive(glm::vec4 box) const {
  return std::ranges::any_of(liveBoxes_, [box](glm::vec4 live) { return Overlap(box, live); });
}

// Walks the frame and the kept keys in step, so the kept ones must appear in the same order. With
// A and C kept, a frame of A, B, C passes with B live, unless C overlaps B.
bool StaticLayer::Holds(const LayerScene& scene, const MeshPass& meshes, std::vector<char>& live) {
  if (texture_ == nullptr || keys_.empty() || !(scene == scene_)) return false;
  const auto keys = meshes.Keys();
  const auto bounds = meshes.Bounds();
  live.assign(keys.size(), 0);
  liveBoxes_.clear();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (kept < keys_.size() && keys[i].DrawsAlike(keys_[kept])) {
      // The layer lies under everything live, so a kept item that belongs above a live one would
      // come out beneath it.
      if (OverlapsLive(bounds[i])) return false;
      ++kept;
    } else {
      live[i] = 1;
      liveBoxes_.push_back(bounds[i]);
    }
  }
  return kept == keys_.size();
}

std::size_t StaticLayer::Choose(const MeshPass& meshes, float reach, std::vector<char>& live) {
  const auto keys = meshes.Keys();
  const auto bounds = meshes.Bounds();
  live.assign(keys.size(), 0);
  liveBoxes_.clear();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!AtRest(keys[i])) {
      // Room to move for a few frames before the layer has to be made again.
      live[i] = 1;
      liveBoxes_.push_back(bounds[i] + glm::vec4(-reach, -reach, reach, reach));
    } else if (OverlapsLive(bounds[i])) {
      // It must be painted after the live item below it, so it becomes live too, and its own box
      // can then pull in later items.
      live[i] = 1;
      liveBoxes_.push_back(bounds[i]);
    } else {
      ++kept;
    }
  }
  return kept;
}

bool StaticLayer::BeginBake(SDL_Renderer* renderer, glm::ivec2 size) {
  // Emptied first, so that Holds answers false if the bake fails further down.
  keys_.clear();
  ++bakes_;
  if (texture_ != nullptr && size_ != size) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    // The covered texture shares the layer's size and cannot outlive a change of it.
    if (covered_ != nullptr) SDL_DestroyTexture(covered_);
    covered_ = nullptr;
  }
  if (texture_ == nullptr) {
    // The format of the canvas, whether a window's or an offscreen one: copied each frame without conversion.
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (texture_ == nullptr) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    size_ = size;
  }
  previousTarget_ = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, texture_) != 0) return false;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return true;
}

void StaticLayer::EndBake(SDL_Renderer* renderer, const LayerScene& scene, const MeshPass& meshes,
                          const std::vector<char>& live, const SceneRenderer::Stats& stats) {
  SDL_SetRenderTarget(renderer, previousTarget_);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  scene_ = scene;
  const auto keys = meshes.Keys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Appending in painter's order gives Holds the sequence it matches against.
    if (live[i] == 0) keys_.push_back(keys[i]);
  }
  stats_ = stats;
}

bool StaticLayer::CanJoin(const MeshPass& meshes, const std::vector<char>& live, const std::vector<char>& chosen,
                          std::vector<char>& stillLive) const {
  const auto bounds = meshes.Bounds();
  // What the layer holds stays in it, even where Choose would leave room around something moving: it lies
  // under nothing live (Holds), and the rest live is a part of what Choose found live.
  stillLive.resize(bounds.size());
  for (std::size_t i = 0; i < bounds.size(); ++i) stillLive[i] = static_cast<char>(live[i] != 0 && chosen[i] != 0);
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    if (live[i] == 0 || stillLive[i] != 0) continue;
    // Joining paints on top of the layer. An earlier layer item is rightly beneath, but a later
    // one that overlaps would be wrongly covered.
    for (std::size_t k = i + 1; k < bounds.size(); ++k) {
      if (live[k] == 0 && Overlap(bounds[i], bounds[k])) return false;
    }
  }
  return true;
}

bool StaticLayer::BeginJoin(SDL_Renderer* renderer) {
  if (texture_ == nullptr) return false;
  previousTarget_ = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, texture_) != 0) return false;
  // Counted once the target is set, so a join that fails leaves the covered texture valid.
  ++bakes_;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return true;
}

void StaticLayer::EndJoin(SDL_Renderer* renderer, const MeshPass& meshes, const std::vector<char>& stillLive,
                          const SceneRenderer::Stats& stats) {
  SDL_SetRenderTarget(renderer, previousTarget_);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // Rebuilt whole, since a joining item may belong between old ones: A, C joined by B must become
  // A, B, C.
  keys_.clear();
  const auto keys = meshes.Keys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (stillLive[i] == 0) keys_.push_back(keys[i]);
  }
  stats_ = stats;
}

void StaticLayer::Draw(SDL_Renderer* renderer) const { SDL_RenderCopy(renderer, texture_, nullptr, nullptr); }

void StaticLayer::DrawPart(SDL_Renderer* renderer, glm::ivec4 rect) const {
  if (rect.x >= rect.z || rect.y >= rect.w) return;
  // The rectangle comes as corners: (10, 20, 30, 50) becomes a width of 20 and a height of 30.
  const SDL_Rect r{rect.x, rect.y, rect.z - rect.x, rect.w - rect.y};
  SDL_RenderCopy(renderer, texture_, &r, &r);
}

bool StaticLayer::CoverHolds(std::uint64_t cover) const noexcept {
  return covered_ != nullptr && coveredValid_ && coveredBake_ == bakes_ && coveredCover_ == cover;
}

bool StaticLayer::BeginCover(SDL_Renderer* renderer) {
  // Dropped first, so a failure below leaves CoverHolds false.
  coveredValid_ = false;
  if (texture_ == nullptr) return false;
  if (covered_ == nullptr) {
    covered_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size_.x, size_.y);
    if (covered_ == nullptr) return false;
    SDL_SetTextureBlendMode(covered_, SDL_BLENDMODE_NONE);
  }
  previousTarget_ = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, covered_) != 0) return false;
  // The layer goes in first; whatever is drawn before EndCover lands over it.
  Draw(renderer);
  return true;
}

void StaticLayer::EndCover(SDL_Renderer* renderer, std::uint64_t cover) {
  SDL_SetRenderTarget(renderer, previousTarget_);
  coveredBake_ = bakes_;
  coveredCover_ = cover;
  coveredValid_ = true;
}

void StaticLayer::DrawCovered(SDL_Renderer* renderer) const { SDL_RenderCopy(renderer, covered_, nullptr, nullptr); }

void StaticLayer::Release() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  if (covered_ != nullptr) SDL_DestroyTexture(covered_);
  covered_ = nullptr;
  coveredValid_ = false;
  size_ = glm::ivec2(0);
  keys_.clear();
  seen_.clear();
  checked_ = nullptr;
  supported_ = false;
}

}  // namespace platform
