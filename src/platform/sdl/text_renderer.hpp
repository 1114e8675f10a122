#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/color.hpp"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {
class Text;
}

namespace platform {

class Painter;

// Where one text goes: its rectangle on the target (scale applied) and how it got there.
struct TextPlacement {
  glm::vec4 rect{0.0f};        // x, y, width, height in target pixels
  glm::vec2 scale{1.0f};       // the element's scale (the rectangle is its layout size times this)
  float pixelsPerUnit = 1.0f;  // target pixels per canvas pixel
  float alpha = 1.0f;          // canvas group alpha
  // Drawn in this instead of the text's own colour (high contrast); a dark one without the shadow.
  std::optional<engine::Color> colour;
};

// Draws Text components with SDL_ttf. Each text is laid out once per content (string, size, boldness,
// wrap width) and each laid-out run of characters becomes one texture, shared between texts that show
// the same run; so an unchanged text costs no allocation. Unused layouts and textures are dropped after
// a few seconds of frames. The inline coin "<sprite index=1>" is drawn as a gold coin at text height.
// A text wider than its rectangle (or, wrapped, taller) is drawn smaller until it fits, down to
// kMinShrink of its size; one that still does not fit is counted in Overflowing().
class TextRenderer {
 public:
  static constexpr float kMinShrink = 0.6f;

  explicit TextRenderer(std::vector<std::filesystem::path> fontFolders);
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;
  ~TextRenderer();

  void BeginFrame(SDL_Renderer* renderer);
  // Flushes `painter` before it draws textures; coins are queued on it.
  void Draw(const engine::Text& text, const TextPlacement& at, Painter& painter);
  // Frees every texture and font (the renderer is going away, or lost its textures).
  void Release();

  [[nodiscard]] std::size_t TextureCount() const noexcept { return strings_.size(); }
  [[nodiscard]] std::size_t LayoutCount() const noexcept { return layouts_.size(); }
  [[nodiscard]] std::int64_t LayoutsBuilt() const noexcept { return layoutsBuilt_; }
  // Textures made since the start: a texture made anew may sit where a freed one was.
  [[nodiscard]] std::int64_t TexturesMade() const noexcept { return texturesMade_; }
  // Texts of the last frame that do not fit their rectangle even at the smallest size they may shrink to.
  [[nodiscard]] int Overflowing() const noexcept { return overflowing_; }
  // The smallest text the last frame showed, at the size it was drawn (canvas pixels; 0 and empty for none).
  [[nodiscard]] float SmallestSize() const noexcept { return smallestSize_; }
  [[nodiscard]] std::string_view SmallestText() const noexcept { return smallestText_; }

  // Draws the coin icon of the given diameter centred on `centre` (target pixels).
  static void DrawCoin(Painter& painter, glm::vec2 centre, float diameter, float alpha,
                       std::vector<glm::vec2>& scratch);

 private:
  struct StringTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::int64_t lastUsed = 0;
  };
  struct Run {
    StringTexture* string = nullptr;  // none for a coin
    float x = 0.0f;
    float width = 0.0f;
  };
  struct Line {
    float width = 0.0f;
    std::vector<Run> runs;
  };
  struct Layout {
    std::string text;
    int requestedPx = 0;  // before shrinking to fit
    glm::ivec2 box{0};    // the rectangle it was fitted to
    bool overflows = false;
    int fontPx = 0;
    bool bold = false;
    int wrapWidth = -1;  // -1: no wrapping
    std::vector<Line> lines;
    float lineSkip = 0.0f;
    float height = 0.0f;  // of one line of the font
    float ascent = 0.0f;
    std::int64_t lastUsed = 0;
  };

  TTF_Font* Font(int px, bool bold);
  StringTexture* String(TTF_Font* font, int px, bool bold, const std::string& text);
  void Build(Layout& layout, TTF_Font* font);
  void Sweep();

  std::vector<std::filesystem::path> folders_;
  std::filesystem::path regular_;
  std::filesystem::path boldFile_;
  bool fontsMissingReported_ = false;
  SDL_Renderer* renderer_ = nullptr;
  std::int64_t frame_ = 0;
  std::int64_t layoutsBuilt_ = 0;
  std::int64_t texturesMade_ = 0;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<std::string, StringTexture> strings_;
  std::unordered_map<const engine::Text*, Layout> layouts_;
  std::vector<glm::vec2> scratch_;
  int overflowing_ = 0;  // in the frame begun last
  float smallestSize_ = 0.0f;
  std::string_view smallestText_;  // a layout's own text, kept while it is used
};

}  // namespace platform
