/*
 * Lays out and draws text with inline coins. Draw splits a text into tokens, wraps them into lines
 * and merges each line into runs, a run being a white string texture or a coin; the layout is kept
 * until something it depends on changes. Layouts point into the cache of string textures, so the
 * two must age together by the same frame counter. BeginFrame has to come before a frame's Draw
 * calls: it sets the renderer, advances that counter and resets the overflow and smallest-text
 * figures.
 */
#include "platform/sdl/text_renderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/log.hpp"
#include "engine/ui/text.hpp"
#include "platform/sdl/painter.hpp"

namespace platform {
namespace {

constexpr std::int64_t kKeepFrames = 240;  // unused layouts and textures live this many frames
constexpr float kCoinDiameter = 0.8f;      // of the font size
constexpr float kCoinGap = 0.06f;
constexpr float kCoinRise = 0.36f;  // the coin's centre above the baseline, of the font size

// `text` stays empty for line breaks and coins.
struct Token {
  enum class Kind { Word, Space, Newline, Coin } kind;
  std::string text;
};

// Splits text into words, spaces, line breaks and inline coins ("<sprite index=1>").
void Tokenise(const std::string& text, std::vector<Token>& out) {
  out.clear();
  std::size_t i = 0;
  auto push = [&out](Token::Kind kind, std::string piece) {
    // Neighbouring words or spaces join into one token. Two words meet when a tag between them
    // yields no coin: "a<sprite index=2>b" becomes the single word "ab". Breaks and coins stay
    // separate, since each one counts.
    if (kind != Token::Kind::Coin && kind != Token::Kind::Newline && !out.empty() && out.back().kind == kind) {
      out.back().text += piece;
    } else {
      out.push_back(Token{kind, std::move(piece)});
    }
  };
  while (i < text.size()) {
    const char c = text[i];
    if (c == '<' && text.compare(i, 7, "<sprite") == 0) {
      const std::size_t close = text.find('>', i);
      if (close != std::string::npos) {
        const std::string tag = text.substr(i, close - i + 1);
        const std::size_t eq = tag.find("index=");
        // Steps over the six characters of "index=" and an opening quote; atoi stops at the first
        // character that is no digit. A tag without an index keeps -1 and leaves nothing in the
        // text.
        int index = -1;
        if (eq != std::string::npos) {
          std::size_t k = eq + 6;
          if (k < tag.size() && tag[k] == '"') ++k;
          index = std::atoi(tag.c_str() + k);
        }
        if (index == 1) push(Token::Kind::Coin, {});
        i = close + 1;
        continue;
      }
    }
    if (c == '\n') {
      push(Token::Kind::Newline, {});
      ++i;
    } else if (c == ' ') {
      push(Token::Kind::Space, " ");
      ++i;
    } else {
      std::size_t j = i;
      while (j < text.size() && text[j] != ' ' && text[j] != '\n' &&
             !(text[j] == '<' && text.compare(j, 7, "<sprite") == 0)) {
        ++j;
      }
      push(Token::Kind::Word, text.substr(i, j - i));
      i = j;
    }
  }
}

// Width in pixels at the font's size; empty text and a failed measurement both count as 0.
float Measure(TTF_Font* font, const std::string& text) {
  int w = 0;
  int h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0.0f;
  return static_cast<float>(w);
}

}  // namespace

TextRenderer::TextRenderer(std::vector<std::filesystem::path> fontFolders) : folders_(std::move(fontFolders)) {
  // The first folder that has a file wins, separately for regular and bold, so the two may come
  // from different folders. Without a bold file, bold text uses the regular one.
  for (const auto& folder : folders_) {
    std::error_code ec;
    if (regular_.empty() && std::filesystem::exists(folder / "DejaVuSans.ttf", ec))
      regular_ = folder / "DejaVuSans.ttf";
    if (boldFile_.empty() && std::filesystem::exists(folder / "DejaVuSans-Bold.ttf", ec)) {
      boldFile_ = folder / "DejaVuSans-Bold.ttf";
    }
  }
  if (boldFile_.empty()) boldFile_ = regular_;
}

TextRenderer::~TextRenderer() { Release(); }

void TextRenderer::BeginFrame(SDL_Renderer* renderer) {
  // Textures belong to the renderer that made them, so a new renderer starts with empty caches.
  // Release clears renderer_, hence the assignment after it.
  if (renderer != renderer_) Release();
  renderer_ = renderer;
  ++frame_;
  overflowing_ = 0;
  smallestSize_ = 0.0f;
  smallestText_ = {};
  if (frame_ % kKeepFrames == 0) Sweep();
}

// Layouts hold pointers to entries of strings_, so neither may be cleared without the other.
void TextRenderer::Release() {
  for (auto& [key, s] : strings_) {
    if (s.texture != nullptr) SDL_DestroyTexture(s.texture);
  }
  strings_.clear();
  layouts_.clear();
  // Fonts need SDL_ttf alive; the session outlives every renderer.
  if (TTF_WasInit() != 0) {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  }
  fonts_.clear();
  renderer_ = nullptr;
}

// Runs only every kKeepFrames frames, so an idle entry may outlive that span: one last used in
// frame 240 survives the sweep at 480 and goes at 720. Draw stamps a layout and its strings with
// the same frame, so no surviving layout loses a string.
void TextRenderer::Sweep() {
  const std::int64_t oldest = frame_ - kKeepFrames;
  std::erase_if(layouts_, [oldest](const auto& entry) { return entry.second.lastUsed < oldest; });
  std::erase_if(strings_, [oldest](auto& entry) {
    if (entry.second.lastUsed >= oldest) return false;
    if (entry.second.texture != nullptr) SDL_DestroyTexture(entry.second.texture);
    return true;
  });
}

TTF_Font* TextRenderer::Font(int px, bool bold) {
  // One number for size and weight: 18 px regular is 36, 18 px bold is 37.
  const int key = px * 2 + (bold ? 1 : 0);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const std::filesystem::path& file = bold ? boldFile_ : regular_;
  TTF_Font* font = nullptr;
  if (!file.empty()) font = TTF_OpenFont(file.string().c_str(), px);
  if (font == nullptr) {
    // A failed open is not cached, so each later call tries again, but the error is logged only
    // once.
    if (!fontsMissingReported_) {
      fontsMissingReported_ = true;
      engine::Log::Error("no font for text: DejaVuSans.ttf was not found (install fonts-dejavu-core)" +
                         (file.empty() ? std::string() : std::string(": ") + TTF_GetError()));
    }
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  TTF_SetFontKerning(font, 1);
  fonts_.emplace(key, font);
  return font;
}

TextRenderer::StringTexture* TextRenderer::String(TTF_Font* font, int px, bool bold, const std::string& text) {
  std::string key = std::to_string(px) + (bold ? "b" : "r") + '\x1f' + text;
  auto it = strings_.find(key);
  if (it != strings_.end()) return &it->second;
  StringTexture entry;
  // Rendered in white so that the colour given at draw time tints it; one texture then serves the
  // shadow, the text and each recolouring.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface != nullptr) {
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    ++texturesMade_;
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.texture != nullptr) {
      SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
  }
  // A failed render is cached as well, with a null texture that Draw skips, so it is not tried
  // again each frame.
  entry.lastUsed = frame_;
  return &strings_.emplace(std::move(key), entry).first->second;
}

// Fills in lines and font metrics from the text, fontPx, bold and wrapWidth that Draw has already
// set in the layout. All lengths are in pixels before scaling.
void TextRenderer::Build(Layout& layout, TTF_Font* font) {
  ++layoutsBuilt_;
  layout.lines.clear();
  const float px = static_cast<float>(layout.fontPx);
  layout.lineSkip = static_cast<float>(TTF_FontLineSkip(font));
  layout.height = static_cast<float>(TTF_FontHeight(font));
  layout.ascent = static_cast<float>(TTF_FontAscent(font));
  const float coinAdvance = px * (kCoinDiameter + kCoinGap);

  std::vector<Token> tokens;
  Tokenise(layout.text, tokens);

  // Greedy wrapping on words; pieces of a line are then merged into runs of text.
  struct Piece {
    bool coin;
    std::string text;
  };
  std::vector<std::vector<Piece>> lines(1);
  // The line so far: its text measured whole, as it is drawn (a sum of words would leave out kerning
  // and let a line run past the width), and the coins in it.
  std::string lineText;
  float coinsWidth = 0.0f;
  std::string pendingSpace;
  for (const Token& t : tokens) {
    switch (t.kind) {
      case Token::Kind::Newline:
        lines.emplace_back();
        lineText.clear();
        coinsWidth = 0.0f;
        pendingSpace.clear();
        break;
      case Token::Kind::Space:
        // Spaces wait until something follows them on the same line. Those before a line break or
        // at the end of the text are dropped, and so do not shift centred or right-aligned lines.
        pendingSpace += t.text;
        break;
      case Token::Kind::Word:
      case Token::Kind::Coin: {
        const bool coin = t.kind == Token::Kind::Coin;
        const std::string spaced = lines.back().empty() ? std::string() : pendingSpace;
        // The width the line would have with this piece added. With a 20 px font a coin advances
        // 17.2, so at a wrap width of 50 two coins fit (34.4) and a third (51.6) starts a new
        // line, even with no space between them.
        const float wide = coin ? coinsWidth + coinAdvance + Measure(font, lineText + spaced)
                                : coinsWidth + Measure(font, lineText + spaced + t.text);
        // The first piece of a line is never moved on, as a new line would give it no more room; a
        // word wider than the box stands alone and Draw sees the overflow. A negative wrapWidth
        // turns wrapping off.
        if (layout.wrapWidth >= 0 && !lines.back().empty() && wide > static_cast<float>(layout.wrapWidth)) {
          lines.emplace_back();
          lineText.clear();
          coinsWidth = 0.0f;
        } else if (!spaced.empty()) {
          lines.back().push_back(Piece{false, spaced});
          lineText += spaced;
        }
        pendingSpace.clear();
        lines.back().push_back(Piece{coin, coin ? std::string() : t.text});
        if (coin) {
          coinsWidth += coinAdvance;
        } else {
          lineText += t.text;
        }
        break;
      }
    }
  }
  for (const auto& pieces : lines) {
    Line line;
    std::string run;
    // Ends the text gathered so far as one texture at the line's current width. If "a b" is 40
    // wide and "c" 30, then "a b", a coin of 17.2 and "c" start at 0, 40 and 57.2, and the line is
    // 87.2 wide.
    auto flush = [&] {
      if (run.empty()) return;
      StringTexture* s = String(font, layout.fontPx, layout.bold, run);
      line.runs.push_back(Run{s, line.width, static_cast<float>(s->width)});
      line.width += static_cast<float>(s->width);
      run.clear();
    };
    for (const Piece& p : pieces) {
      if (p.coin) {
        flush();
        line.runs.push_back(Run{nullptr, line.width, coinAdvance});
        line.width += coinAdvance;
      } else {
        run += p.text;
      }
    }
    flush();
    layout.lines.push_back(std::move(line));
  }
}

void TextRenderer::Draw(const engine::Text& text, const TextPlacement& at, Painter& painter) {
  // Scaled to nothing (a pop-in before it starts): nothing to see, and no layout to redo for it.
  if (text.text.empty() || renderer_ == nullptr || at.scale.x <= 1e-6f || at.scale.y <= 1e-6f) return;
  const int px = std::max(1, static_cast<int>(std::lround(text.fontSize * at.pixelsPerUnit)));
  const glm::vec2 scale = glm::abs(at.scale);
  const glm::vec2 size = glm::vec2(at.rect.z, at.rect.w) / scale;  // the layout size, before scaling
  const int wrapWidth = text.wrap ? static_cast<int>(std::lround(size.x)) : -1;

  Layout& layout = layouts_[&text];
  const glm::ivec2 box{static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
  // Compares the size asked for, not fontPx: shrunk text would otherwise be laid out anew every
  // frame. Colour, alpha and alignment are absent because they matter only when drawing.
  if (layout.lines.empty() || layout.requestedPx != px || layout.bold != text.bold || layout.wrapWidth != wrapWidth ||
      layout.box != box || layout.text != text.text) {
    layout.text = text.text;
    layout.requestedPx = px;
    layout.box = box;
    layout.bold = text.bold;
    layout.wrapWidth = wrapWidth;
    // Shrink until every line fits the width and, wrapped, the lines fit the height.
    const int smallest = std::max(1, static_cast<int>(std::floor(static_cast<float>(px) * kMinShrink)));
    // Truncation makes each step at least a pixel smaller: 40, 36, 33, 30 and so on. The loop ends
    // at `smallest` even if the text still overflows.
    for (int tryPx = px;; tryPx = std::max(smallest, static_cast<int>(static_cast<float>(tryPx) * 0.92f))) {
      TTF_Font* font = Font(tryPx, text.bold);
      if (font == nullptr) return;
      layout.fontPx = tryPx;
      Build(layout, font);
      float widest = 0.0f;
      for (const Line& line : layout.lines) widest = std::max(widest, line.width);
      // The last line counts its full font height and the others the line skip: three lines with
      // skip 24 and height 23 make 71.
      const float tall =
          layout.lines.empty() ? 0.0f : static_cast<float>(layout.lines.size() - 1) * layout.lineSkip + layout.height;
      // Half a pixel of slack per side: rounding, not overflow.
      layout.overflows = widest > size.x + 1.0f || (text.wrap && tall > size.y + 1.0f);
      if (!layout.overflows || tryPx == smallest) break;
    }
  }
  if (layout.overflows) ++overflowing_;
  layout.lastUsed = frame_;
  // Keeps the strings as young as the layout that points to them, before the return for invisible
  // text below.
  for (const Line& line : layout.lines) {
    for (const Run& run : line.runs) {
      if (run.string != nullptr) run.string->lastUsed = frame_;
    }
  }

  const engine::Color colour = at.colour.value_or(text.color);
  const float alpha = std::clamp(colour.a * at.alpha, 0.0f, 1.0f);
  if (alpha <= 0.0f) return;
  // Only text that shows counts here. Dividing by pixelsPerUnit gives the size in the text's own
  // units, so 30 px at 2 pixels per unit is 15. An empty smallestText_ means none yet this frame.
  if (const float drawn = static_cast<float>(layout.fontPx) / at.pixelsPerUnit;
      smallestText_.empty() || drawn < smallestSize_) {
    smallestSize_ = drawn;
    smallestText_ = layout.text;
  }
  const float blockHeight =
      layout.lines.empty() ? 0.0f : static_cast<float>(layout.lines.size() - 1) * layout.lineSkip + layout.height;
  // Negative when the block is taller than the box, so the excess sticks out equally above and
  // below.
  const float top = (size.y - blockHeight) * 0.5f;
  const float em = static_cast<float>(layout.fontPx);

  // From layout pixels to the target. The scale is applied only here and to the sizes drawn, so a
  // scaled text stretches its textures and keeps its layout.
  auto place = [&](glm::vec2 local) { return glm::vec2(at.rect.x, at.rect.y) + local * scale; };
  auto drawRuns = [&](glm::vec2 shift, SDL_Color color, bool coins) {
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
      const Line& line = layout.lines[i];
      float x0 = 0.0f;
      if (text.alignment == engine::Text::Align::Center) x0 = (size.x - line.width) * 0.5f;
      if (text.alignment == engine::Text::Align::Right) x0 = size.x - line.width;
      const float y = top + static_cast<float>(i) * layout.lineSkip;
      for (const Run& run : line.runs) {
        if (run.string == nullptr) {
          if (!coins) continue;
          // With a 20 px font the coin is 16 across and its centre 7.2 above the baseline, so it
          // dips 0.8 below it.
          const glm::vec2 centre = place({x0 + run.x + em * kCoinDiameter * 0.5f, y + layout.ascent - em * kCoinRise});
          // The smaller scale keeps the coin round when x and y scale differently.
          DrawCoin(painter, centre, em * kCoinDiameter * std::min(scale.x, scale.y), alpha, scratch_);
          continue;
        }
        if (run.string->texture == nullptr) continue;
        const glm::vec2 p = place({x0 + run.x, y}) + shift;
        const SDL_FRect dst{p.x, p.y, static_cast<float>(run.string->width) * scale.x,
                            static_cast<float>(run.string->height) * scale.y};
        painter.Copy(run.string->texture, color, nullptr, dst);
      }
    }
  };
  painter.Flush();
  // Only an override colour counts as dark, when its channels average below one half; a text that
  // is dark by its own colour keeps its shadow.
  const bool darkRecolour = at.colour.has_value() && colour.r + colour.g + colour.b < 1.5f;
  if (text.shadow && !darkRecolour) {
    // Six hundredths of the font size, but at least one pixel before scaling: 3 at 50 px, 1 at 16
    // px and below. This pass comes first so the text covers it, and leaves out the coins.
    const float drop = std::max(1.0f, em * 0.06f) * scale.y;
    drawRuns({0.0f, drop}, ToSdl(engine::Color{0.0f, 0.0f, 0.0f, 0.32f}, alpha), false);
  }
  drawRuns({0.0f, 0.0f}, ToSdl(colour, at.alpha), true);
}

void TextRenderer::DrawCoin(Painter& painter, glm::vec2 centre, float diameter, float alpha,
                            std::vector<glm::vec2>& scratch) {
  const float r = diameter * 0.5f;
  if (r <= 0.25f) return;
  // More edges for larger coins: a radius of 20 gets 30, while small ones stay at 16 and large
  // ones stop at 64.
  const int segments = std::clamp(static_cast<int>(r * 1.5f), 16, 64);
  auto disc = [&](glm::vec2 c, float radius, engine::Color color) {
    // `scratch` is the caller's buffer, refilled for each disc so that its storage is reused.
    scratch.clear();
    for (int i = 0; i < segments; ++i) {
      const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
      scratch.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * radius);
    }
    painter.FillConvex(scratch, ToSdl(color, alpha));
  };
  // Each disc covers part of the one before, so the order matters. The relief sits slightly down
  // and right, and the disc over it leaves a darker crescent on that side, opposite the shine.
  disc(centre, r, engine::Color::FromBytes(196, 128, 16));                                            // rim
  disc(centre, r * 0.84f, engine::Color::FromBytes(255, 204, 58));                                    // face
  disc(centre + glm::vec2(r * 0.05f, r * 0.06f), r * 0.56f, engine::Color::FromBytes(236, 168, 30));  // relief
  disc(centre, r * 0.5f, engine::Color::FromBytes(255, 196, 46));
  disc(centre + glm::vec2(-r * 0.34f, -r * 0.36f), r * 0.17f, engine::Color{1.0f, 0.97f, 0.82f, 0.85f});  // shine
}

}  // namespace platform
