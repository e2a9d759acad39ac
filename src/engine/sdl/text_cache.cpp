#include "engine/sdl/text_cache.h"

#include "engine/log.h"

namespace engine::sdl {

TextCache::TextCache(SDL_Renderer* renderer, FontSet& fonts, std::size_t lineCapacity,
                     std::size_t layoutCapacity)
    : renderer_(renderer),
      fonts_(fonts),
      lines_(lineCapacity),
      layouts_(layoutCapacity),
      faceSerial_(fonts.FaceSerial()) {}

TextCache::~TextCache() {
  lines_.Clear();
}

void TextCache::FollowFace() {
  // Lines and layouts were made with the face they were made in: a new face starts afresh.
  if (fonts_.FaceSerial() == faceSerial_) return;
  faceSerial_ = fonts_.FaceSerial();
  lines_.Clear();
  layouts_.Clear();
}

const TextLayout& TextCache::Layout(const std::string& text, int pixelSize, int maxWidth,
                                    int maxHeight) {
  FollowFace();
  const std::string key = std::to_string(pixelSize) + ',' + std::to_string(maxWidth) + ',' +
                          std::to_string(maxHeight) + ',' + text;
  if (const TextLayout* found = layouts_.Find(key)) return *found;
  return layouts_.Insert(key, LayoutText(fonts_, text, pixelSize, maxWidth, maxHeight));
}

TextLine TextCache::Line(const std::string& line, int pixelSize) {
  if (line.empty()) return {};
  FollowFace();
  const std::string key = std::to_string(pixelSize) + ',' + line;
  if (const CachedLine* found = lines_.Find(key))
    return {found->texture.get(), found->width, found->height};
  TTF_Font* font = fonts_.Get(pixelSize);
  if (font == nullptr) return {};
  // Rendered white: blended text is the colour times the glyph coverage, so colour and alpha
  // mods give the same pixels and one texture serves every colour of a label.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  CachedLine cached;
  if (surface != nullptr) {
    cached.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
    cached.width = surface->w;
    cached.height = surface->h;
    SDL_FreeSurface(surface);
  }
  if (!cached.texture) {
    if (!reportedRenderFailure_) {
      Log::Error("cannot render text \"" + line + "\": " + SDL_GetError());
      reportedRenderFailure_ = true;
    }
    return {};
  }
  SDL_SetTextureBlendMode(cached.texture.get(), SDL_BLENDMODE_BLEND);
  const CachedLine& stored = lines_.Insert(key, std::move(cached));
  return {stored.texture.get(), stored.width, stored.height};
}

}  // namespace engine::sdl
