/*
 * Loads sprites as textures on first request and keeps them by name until Release destroys them
 * all.
 */
#include "platform/sdl/sprite_cache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log.hpp"

namespace platform {

const SpriteCache::Sprite* SpriteCache::Get(SDL_Renderer* renderer, const std::string& name) {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) {
    Sprite sprite;
    const std::filesystem::path path = folder_ / (name + ".png");
    sprite.texture = IMG_LoadTexture(renderer, path.string().c_str());
    ++texturesMade_;
    if (sprite.texture == nullptr) {
      engine::Log::Warning("sprite \"" + name + "\" cannot be loaded from " + path.string() + ": " + IMG_GetError());
    } else {
      SDL_QueryTexture(sprite.texture, nullptr, nullptr, &sprite.width, &sprite.height);
      SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(sprite.texture, SDL_ScaleModeLinear);
    }
    // A failed load is stored too, with a null texture, so later requests find it and return
    // nullptr without reading the disk or warning again.
    it = sprites_.emplace(name, sprite).first;
  }
  return it->second.texture != nullptr ? &it->second : nullptr;
}

// Must run while the renderer that made the textures still exists, as SDL destroys them with it.
void SpriteCache::Release() {
  for (auto& [name, sprite] : sprites_) {
    if (sprite.texture != nullptr) SDL_DestroyTexture(sprite.texture);
  }
  sprites_.clear();
}

}  // namespace platform
