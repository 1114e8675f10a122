#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Pictures from <folder>/<name>.png, loaded once per renderer. A missing or broken file is reported once
// and then drawn as the image's plain shape.
class SpriteCache {
 public:
  struct Sprite {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  explicit SpriteCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;
  ~SpriteCache() { Release(); }

  // nullptr when the sprite cannot be had.
  [[nodiscard]] const Sprite* Get(SDL_Renderer* renderer, const std::string& name);
  void Release();
  // Textures made since the start: a texture made anew may sit where a freed one was.
  [[nodiscard]] std::int64_t TexturesMade() const noexcept { return texturesMade_; }

 private:
  std::filesystem::path folder_;
  std::map<std::string, Sprite, std::less<>> sprites_;
  std::int64_t texturesMade_ = 0;
};

}  // namespace platform
