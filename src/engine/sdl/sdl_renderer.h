#pragma once
// Draws the runtime's frames with SDL: on a window's renderer, or in memory with SDL's
// software renderer (no display needed), letterboxed into the output.

#include <SDL2/SDL.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render.h"
#include "engine/sdl/font_set.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/pixel_blend.h"
#include "engine/sdl/sprite_baker.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/texture_atlas.h"

namespace engine::sdl {

class SdlRenderer final : public engine::Renderer {
 public:
  /// A renderer for a window: accelerated with vsync when possible, else software. Null with
  /// `error` set when neither can be made.
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, std::string* error);
  /// A software renderer drawing into a surface of this many pixels; needs no display and no
  /// SDL_Init. `fonts` may be shared with another user of the UI face; null opens its own.
  static std::unique_ptr<SdlRenderer> Software(int width, int height, std::string* error,
                                               std::shared_ptr<FontSet> fonts = nullptr);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  int AddCollection(const SpriteCollection& collection) override;
  void Draw(const DrawList& list) override;
  bool Screenshot(const std::string& path) override;
  float MeasureText(const std::string& text, float size) override;
  std::size_t Prepare(const DrawList& list, std::size_t from,
                      const std::function<bool()>& more) override;
  /// Pictures baked and text lines rendered so far, kept for the frames to come.
  std::size_t BakedSprites() const { return baker_ ? baker_->Size() : 0; }
  std::size_t RenderedTextLines() const { return texts_->Lines(); }
  /// At the scale of the last frame drawn, in the language of its texts.
  float DrawnTextSize(const std::string& text, float size, float width, float height) override;

  /// Output size in pixels (a high-DPI window has more pixels than window points).
  std::pair<int, int> OutputSize() const;
  /// Whether presenting waits for the display's refresh.
  bool HasVsync() const { return vsync_; }
  /// The underlying SDL renderer.
  SDL_Renderer* Raw() const { return renderer_; }

 private:
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, std::shared_ptr<FontSet> fonts);

  void Render(const DrawList& list);
  // The letterbox of the output as it is now.
  void FitOutput();
  // How a sprite is baked and where it lands (its box before it is turned); false when nothing
  // of it is drawn.
  bool BakeRequestFor(const DrawSprite& sprite, BakeRequest& request, SDL_Rect& dst) const;
  // The pixel size and box of a text's layout.
  struct TextBox {
    int pixelSize, maxWidth, maxHeight;
  };
  TextBox TextBoxFor(const DrawText& text) const;
  bool ApplyClip(const std::optional<Rect>& clip);
  void DrawSpriteCommand(const DrawSprite& sprite);
  // The collection's atlas, built the first time one of its sprites is drawn from it.
  const TextureAtlas& Atlas(int collection);
  bool DrawBakedSprite(const DrawSprite& sprite);
  void DrawFillCommand(const DrawFill& fill);
  void DrawTextCommand(const DrawText& text);
  SDL_FRect PixelRect(const Rect& rect) const;
  // The surface the software renderer draws on, when baked sprites can be drawn into it
  // directly (32 bits, red, green and blue where the baked pixels have them); else null.
  SDL_Surface* DirectTarget() const;
  // SDL's drawing so far reaches the pixels before they are written directly.
  void FlushSdl();

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the software renderer's target, owned
  SDL_Window* window_ = nullptr;    // the window drawn to, if any
  bool vsync_ = false;
  std::shared_ptr<FontSet> fonts_;
  std::unique_ptr<TextCache> texts_;
  std::vector<SpriteCollection> collections_;
  std::vector<std::unique_ptr<TextureAtlas>> atlases_;  // null until first drawn from
  std::unique_ptr<SpriteBaker> baker_;                  // only when SDL draws on the CPU
  DrawList last_;  // a window's frame, redrawn for screenshots once presented
  bool drawn_ = false;
  Letterbox box_;
  SDL_Rect content_{};       // the canvas area in pixels; nothing is drawn on the bars
  SDL_Rect clipArea_{};      // the pixels the current command may touch
  bool sdlClipSet_ = false;  // SDL's clip is clipArea_ (else none)
  // This frame's direct target (no pixels when baked sprites go through SDL), and whether SDL
  // has drawing of its own queued since the last flush.
  PixelView direct_;
  bool sdlPending_ = false;
  std::set<std::pair<int, int>> reportedMissing_;
};

}  // namespace engine::sdl
