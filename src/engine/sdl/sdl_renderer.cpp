/*
 * Draws a list of sprites, fills and texts through SDL, onto a window or a memory surface. Render
 * fits the canvas into the output, then walks the commands in order, setting the clip before it
 * draws each by kind. Sprites come from baked pictures when SDL draws on the CPU; without a baker,
 * or when it yields nothing, they come from an atlas built at first use. Baked pixels may go
 * straight into the target, so SDL's queued work is flushed first to keep the order. Prepare makes
 * the same requests ahead of drawing.
 */
#include "engine/sdl/sdl_renderer.h"

#ifndef __EMSCRIPTEN__
#include <SDL2/SDL_image.h>
#endif

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/log.h"

namespace engine::sdl {
namespace {

// Splits a quad into two triangles along the diagonal from corner 0 to corner 2, so callers must
// list the corners in order around the edge.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

SDL_Color ToSdl(Color c) {
  return {c.r, c.g, c.b, c.a};
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(float value) {
  return static_cast<int>(std::lround(value));
}

void Fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
}

}  // namespace

// Tries an accelerated renderer first and falls back to software, failing only when both are
// refused. The window stays the caller's: it is remembered but not destroyed here, and it must
// outlive the result.
std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, std::string* error) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) {
    Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() +
                 "): drawing in software");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer == nullptr) {
    Fail(error, std::string("cannot create a renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  // The null surface marks this renderer as drawing to a window; Draw and Screenshot choose their
  // path by it.
  auto result =
      std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr, std::make_shared<FontSet>()));
  result->window_ = window;
  SDL_RendererInfo info{};
  // Vertical sync was only a request, and the software fallback did not ask for it, so the answer
  // comes from what the renderer reports.
  if (SDL_GetRendererInfo(renderer, &info) == 0)
    result->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return result;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Software(int width, int height, std::string* error,
                                                   std::shared_ptr<FontSet> fonts) {
  if (width <= 0 || height <= 0) {
    Fail(error, "a software renderer needs a positive size");
    return nullptr;
  }
  // This format has 32 bits a pixel with red, green and blue in the low 24, which is the layout
  // DirectTarget demands before baked pixels may be written straight in.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (surface == nullptr) {
    Fail(error, std::string("cannot create a drawing surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    Fail(error, std::string("cannot create a software renderer: ") + SDL_GetError());
    // Until the SdlRenderer is built nothing else owns the surface, so it is freed here;
    // afterwards the destructor frees both.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  if (!fonts) fonts = std::make_shared<FontSet>();
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface, std::move(fonts)));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface,
                         std::shared_ptr<FontSet> fonts)
    : renderer_(renderer), surface_(surface), fonts_(std::move(fonts)) {
  texts_ = std::make_unique<TextCache>(renderer_, *fonts_);
  SDL_RendererInfo info{};
  // The renderer's own name decides, so a baker is made for Software and equally for a window that
  // fell back to software. Elsewhere baker_ stays null and sprites are drawn from atlases.
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr &&
      std::string_view(info.name) == "software")
    baker_ = std::make_unique<SpriteBaker>(renderer_);
}

SdlRenderer::~SdlRenderer() {
  // Textures belong to the renderer: free them first.
  texts_.reset();
  baker_.reset();
  atlases_.clear();
  // The software renderer draws into surface_, so it has to go before the surface does.
  SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

int SdlRenderer::AddCollection(const SpriteCollection& collection) {
  // Nothing is painted or uploaded yet: a collection's pictures are made when first drawn.
  collections_.push_back(collection);
  // The empty slot keeps atlases_ in step with collections_, so one id indexes both.
  atlases_.emplace_back();
  if (baker_) baker_->AddCollection(collection);
  return static_cast<int>(collections_.size()) - 1;
}

// Builds the atlas on the first request and keeps it. The id is not checked here: callers must
// have tested it against collections_, as DrawSpriteCommand and Prepare do.
const TextureAtlas& SdlRenderer::Atlas(int collection) {
  std::unique_ptr<TextureAtlas>& atlas = atlases_[static_cast<std::size_t>(collection)];
  if (!atlas)
    atlas = std::make_unique<TextureAtlas>(renderer_,
                                           collections_[static_cast<std::size_t>(collection)]);
  return *atlas;
}

std::pair<int, int> SdlRenderer::OutputSize() const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  return {width, height};
}

void SdlRenderer::Draw(const DrawList& list) {
  fonts_->SetLanguage(list.textLanguage);
  // Screenshot has to redraw a window's frame, so the list is copied; a memory surface keeps its
  // pixels after presenting and needs no copy.
  if (surface_ == nullptr) last_ = list;
  drawn_ = true;
  Render(list);
  SDL_RenderPresent(renderer_);
}

bool SdlRenderer::Screenshot(const std::string& path) {
#ifdef __EMSCRIPTEN__
  // A page has no PNG writer of its own; the browser takes pictures of its canvas.
  Log::Warning("no screenshot in the browser (" + path + "): the browser takes pictures");
  return false;
#else
  // A window's back buffer is undefined once presented: draw the frame again, unpresented.
  if (surface_ == nullptr) Render(last_);
  if (!drawn_) Log::Warning("screenshot before the first frame: the picture is black");
  auto [width, height] = OutputSize();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
  bool saved = false;
  // Each step runs only if the one before it succeeded, and the first failure is the one logged.
  // All paths then meet at SDL_FreeSurface, which accepts null.
  if (shot == nullptr) {
    Log::Error(std::string("screenshot failed: ") + SDL_GetError());
  } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                                  shot->pitch) != 0) {
    Log::Error(std::string("screenshot failed, cannot read the frame: ") + SDL_GetError());
  } else if (IMG_SavePNG(shot, path.c_str()) != 0) {
    Log::Error("screenshot failed, cannot write " + path + ": " + IMG_GetError());
  } else {
    saved = true;
  }
  SDL_FreeSurface(shot);
  return saved;
#endif
}

float SdlRenderer::MeasureText(const std::string& text, float size) {
  return fonts_->MeasureText(text, size);
}

float SdlRenderer::DrawnTextSize(const std::string& text, float size, float width, float height) {
  // The same sizes in pixels as the drawing of a text command takes.
  const float scale = box_.scale > 0 ? box_.scale : 1.0f;
  // The scale is that of the last Prepare or Render, or 1 before either. At scale 2, size 20 is
  // laid out from 40 pixels; if the layout settles on 30, the result is 30 / 2 = 15 canvas units.
  const TextLayout& layout = texts_->Layout(text, std::max(1, Round(size * scale)),
                                            Round(width * scale), Round(height * scale));
  return static_cast<float>(layout.pixelSize) / scale;
}

// Finds the surface that baked pixels can be written to, or null when sprites must go through SDL.
// The window's surface is asked for only when there is a baker, that is, when SDL draws in
// software: SDL does not let a window surface be mixed with an accelerated renderer. The masks
// must match because DrawPixels writes 0xAARRGGBB words without converting them.
SDL_Surface* SdlRenderer::DirectTarget() const {
  if (!baker_ || !baker_->HasPixels()) return nullptr;
  SDL_Surface* target = surface_;
  if (target == nullptr && window_ != nullptr) target = SDL_GetWindowSurface(window_);
  if (target == nullptr || SDL_MUSTLOCK(target) || target->pixels == nullptr) return nullptr;
  const SDL_PixelFormat& f = *target->format;
  if (f.BytesPerPixel != 4 || f.Rmask != 0xff0000 || f.Gmask != 0xff00 || f.Bmask != 0xff)
    return nullptr;
  return target;
}

// SDL queues its drawing, while DrawPixels writes at once. Without this flush a fill queued
// earlier would land on top of a sprite drawn after it. The flag spares a run of baked sprites
// from flushing again for each one.
void SdlRenderer::FlushSdl() {
  if (!sdlPending_) return;
  SDL_RenderFlush(renderer_);
  sdlPending_ = false;
}

void SdlRenderer::FitOutput() {
  auto [width, height] = OutputSize();
  box_ = Letterbox::Fit(width, height);
  const int left = Round(box_.offsetX);
  const int top = Round(box_.offsetY);
  // The size is the difference of rounded edges, not a rounded size. With an offset of 10.4 and a
  // width of 100.3, the edges are 10 and 111, so the width is 101; rounding the width alone would
  // give 100 and miss the right edge.
  content_ = {left, top, Round(box_.offsetX + box_.Width()) - left,
              Round(box_.offsetY + box_.Height()) - top};
}

// Makes the pictures and text lines that drawing the list will ask for, without drawing. It starts
// at `from`, asks `more` before each command, and returns the index of the first one not handled,
// so a caller can pass that back in to go on; the list's size means it is finished.
std::size_t SdlRenderer::Prepare(const DrawList& list, std::size_t from,
                                 const std::function<bool()>& more) {
  fonts_->SetLanguage(list.textLanguage);
  FitOutput();
  // Asked as drawing will ask: for pixels when they are copied straight onto the window.
  const bool pixels = DirectTarget() != nullptr;
  std::size_t next = from;
  for (; next < list.commands.size() && more(); ++next) {
    const DrawCommand& command = list.commands[next];
    if (const auto* sprite = std::get_if<DrawSprite>(&command.what)) {
      // Bad ids are passed over quietly, since DrawSpriteCommand reports them when the sprite is
      // drawn.
      if (sprite->collection < 0 || sprite->collection >= static_cast<int>(collections_.size()) ||
          sprite->index < 0 ||
          static_cast<std::size_t>(sprite->index) >=
              collections_[sprite->collection].sprites.size())
        continue;
      BakeRequest request;
      SDL_Rect dst{};
      if (baker_) {
        if (!BakeRequestFor(*sprite, request, dst)) continue;
        const SpriteBaker::Baked baked =
            baker_->Get(sprite->collection, sprite->index, request, pixels);
        // A baked picture in either form is enough. The atlas is built only when there is no baker
        // or it returned nothing, the same order that DrawSpriteCommand follows.
        if (baked.texture != nullptr || baked.pixels != nullptr) continue;
      }
      Atlas(sprite->collection);
    } else if (const auto* text = std::get_if<DrawText>(&command.what)) {
      if (text->text.empty() || text->color.a == 0 || !(text->size > 0)) continue;
      const TextBox box = TextBoxFor(*text);
      const TextLayout& layout =
          texts_->Layout(text->text, box.pixelSize, box.maxWidth, box.maxHeight);
      // The returned lines are dropped on purpose: DrawTextCommand repeats these calls with the
      // same sizes from TextBoxFor.
      for (const std::string& line : layout.lines) texts_->Line(line, layout.pixelSize);
    }
  }
  return next;
}

void SdlRenderer::Render(const DrawList& list) {
  // Taken anew for each frame, because SDL replaces a window's surface when the window is resized.
  direct_ = {};
  if (SDL_Surface* target = DirectTarget())
    direct_ = {static_cast<std::uint32_t*>(target->pixels), target->w, target->h, target->pitch};
  // The clear and the background fill below are queued, so the first sprite written directly must
  // flush them or be painted over.
  sdlPending_ = true;
  FitOutput();
  auto [width, height] = OutputSize();

  SDL_RenderSetClipRect(renderer_, nullptr);
  // clipArea_ still holds an area from the last frame. Clearing the flag makes the first command
  // set SDL's clip even if its area is equal.
  sdlClipSet_ = false;
  // Bars and background replace what was there; blending is turned on only for the commands that
  // follow.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, 255);
  // Bars only where the canvas leaves some: clearing costs a pass over every pixel.
  if (content_.x > 0 || content_.y > 0 || content_.w < width || content_.h < height)
    SDL_RenderClear(renderer_);
  SDL_SetRenderDrawColor(renderer_, list.clear.r, list.clear.g, list.clear.b, 255);
  SDL_RenderFillRect(renderer_, &content_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  for (const DrawCommand& command : list.commands) {
    if (!ApplyClip(command.clip)) continue;
    std::visit(
        [this](const auto& what) {
          using T = std::decay_t<decltype(what)>;
          if constexpr (std::is_same_v<T, DrawSprite>) {
            DrawSpriteCommand(what);
          } else if constexpr (std::is_same_v<T, DrawFill>) {
            DrawFillCommand(what);
          } else {
            // This branch takes whatever is neither a sprite nor a fill, so a new kind of command
            // needs a branch of its own above it.
            DrawTextCommand(what);
          }
        },
        command.what);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  sdlClipSet_ = false;
  sdlPending_ = true;
}

// Narrows drawing to the part of the clip inside the canvas area, or to the whole area without a
// clip. False tells Render to skip the command.
bool SdlRenderer::ApplyClip(const std::optional<Rect>& clip) {
  SDL_Rect area = content_;
  if (clip) {
    // A Rect holds its centre and canvas y points up, so a 100 x 40 clip at (0, 0) has its top
    // left at (-50, 20) and its bottom right at (50, -20).
    const Point topLeft = box_.ToPixels(clip->x - clip->width / 2, clip->y + clip->height / 2);
    const Point bottomRight = box_.ToPixels(clip->x + clip->width / 2, clip->y - clip->height / 2);
    const SDL_Rect wanted{Round(topLeft.x), Round(topLeft.y),
                          Round(bottomRight.x) - Round(topLeft.x),
                          Round(bottomRight.y) - Round(topLeft.y)};
    // Nothing of the command can show; SDL versions disagree on what an empty clip means.
    if (SDL_IntersectRect(&content_, &wanted, &area) == SDL_FALSE) return false;
  }
  // Most commands share the clip of the one before (the whole canvas): SDL is told only of a
  // change, since each call queues work for it.
  if (!sdlClipSet_ || !SDL_RectEquals(&area, &clipArea_)) {
    SDL_RenderSetClipRect(renderer_, &area);
    sdlClipSet_ = true;
  }
  // Kept for DrawPixels as well, which writes past SDL and so does not see SDL's clip.
  clipArea_ = area;
  return true;
}

// Leaves the edges unrounded, unlike BakeRequestFor, for SDL calls that take float rectangles.
SDL_FRect SdlRenderer::PixelRect(const Rect& rect) const {
  const Point topLeft = box_.ToPixels(rect.x - rect.width / 2, rect.y + rect.height / 2);
  return {topLeft.x, topLeft.y, rect.width * box_.scale, rect.height * box_.scale};
}

void SdlRenderer::DrawSpriteCommand(const DrawSprite& sprite) {
  auto missing = [&] {
    // insert reports true just once per sprite, so a missing one is logged once and not on every
    // frame.
    if (reportedMissing_.insert({sprite.collection, sprite.index}).second)
      Log::Error("no sprite " + std::to_string(sprite.index) + " in collection " +
                 std::to_string(sprite.collection));
  };
  if (sprite.collection < 0 || sprite.collection >= static_cast<int>(collections_.size()) ||
      sprite.index < 0 ||
      static_cast<std::size_t>(sprite.index) >= collections_[sprite.collection].sprites.size())
    return missing();
  const Rect& rect = sprite.rect;
  // Written as a negated comparison so that a NaN size is turned away along with zero and negative
  // ones.
  if (!(rect.width > 0) || !(rect.height > 0)) return;
  // On the CPU each sprite is baked on its own, and the atlas is built only for one that cannot
  // be: no picture is painted before it shows.
  if (baker_ && DrawBakedSprite(sprite)) return;
  const TextureAtlas::Sprite* found = Atlas(sprite.collection).Find(sprite.index);
  if (found == nullptr) return missing();
  sdlPending_ = true;
  SDL_Texture* texture = found->texture;
  const SDL_Rect& src = found->source;
  const bool rotated = std::fmod(sprite.rotation, 360.0f) != 0.0f;
  const SDL_RendererFlip flip = sprite.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;

  if (sprite.slice <= 0) {
    SDL_SetTextureColorMod(texture, sprite.tint.r, sprite.tint.g, sprite.tint.b);
    SDL_SetTextureAlphaMod(texture, sprite.tint.a);
    const SDL_FRect dst = PixelRect(rect);
    // SDL turns clockwise on a y-down screen; the canvas turns counter-clockwise.
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, rotated ? -sprite.rotation : 0.0, nullptr,
                      flip);
    return;
  }

  // Nine slices: corners keep `slice` canvas units on screen and show `slice` texture pixels
  // (the art paints one pixel per canvas unit); edges and centre stretch.
  const float borderX = std::min(sprite.slice, rect.width / 2);
  // Capping at half the size keeps the borders from crossing. A slice of 16 in a width of 20 gives
  // borders of 10 and xs of -10, 0, 0, 10; the middle column is then empty and the loop skips it.
  const float borderY = std::min(sprite.slice, rect.height / 2);
  const int sourceX = std::min(Round(sprite.slice), src.w / 2);
  const int sourceY = std::min(Round(sprite.slice), src.h / 2);
  const float xs[4] = {-rect.width / 2, -rect.width / 2 + borderX, rect.width / 2 - borderX,
                       rect.width / 2};
  // These run from high to low because canvas y points up, while vs runs down the texture, so row
  // 0 is the top in both.
  const float ys[4] = {rect.height / 2, rect.height / 2 - borderY, -rect.height / 2 + borderY,
                       -rect.height / 2};
  const int us[4] = {src.x, src.x + sourceX, src.x + src.w - sourceX, src.x + src.w};
  const int vs[4] = {src.y, src.y + sourceY, src.y + src.h - sourceY, src.y + src.h};
  // Drawn as triangles so that texture coordinates can stop half a texel short of a
  // neighbouring piece: filtering a stretched edge or centre then never blends in the border.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  // Starting at 1 keeps texel from dividing by zero if the query fails.
  int textureWidth = 1;
  int textureHeight = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
  const float radians = sprite.rotation * std::numbers::pi_v<float> / 180.0f;
  const float c = rotated ? std::cos(radians) : 1.0f;
  const float s = rotated ? std::sin(radians) : 0.0f;
  const float mirror = sprite.flipX ? -1.0f : 1.0f;
  // Mirrors, then turns, then moves. Mirroring comes first so that the flip follows the sprite's
  // own axis: at 90 degrees the corner (10, 0) goes to (0, 10), and flipped it goes to (0, -10).
  auto corner = [&](float x, float y) {
    x *= mirror;
    const Point p = box_.ToPixels(rect.x + x * c - y * s, rect.y + x * s + y * c);
    return SDL_FPoint{p.x, p.y};
  };
  auto texel = [](int pixel, int size, float inset) {
    return (static_cast<float>(pixel) + inset) / static_cast<float>(size);
  };
  // The tint travels in the vertices, which is where SDL_RenderGeometry takes its colour from.
  const SDL_Color color = ToSdl(sprite.tint);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (xs[column + 1] - xs[column] <= 0 || ys[row] - ys[row + 1] <= 0 ||
          us[column + 1] - us[column] <= 0 || vs[row + 1] - vs[row] <= 0)
        continue;
      // Only inner cuts are inset. With a cut at texel 16, the left piece ends at 15.5 and the
      // middle one starts at 16.5, while the outer edges keep their full extent.
      const float u0 = texel(us[column], textureWidth, column > 0 ? 0.5f : 0.0f);
      const float u1 = texel(us[column + 1], textureWidth, column < 2 ? -0.5f : 0.0f);
      const float v0 = texel(vs[row], textureHeight, row > 0 ? 0.5f : 0.0f);
      const float v1 = texel(vs[row + 1], textureHeight, row < 2 ? -0.5f : 0.0f);
      const SDL_Vertex vertices[4] = {
          {corner(xs[column], ys[row]), color, {u0, v0}},
          {corner(xs[column + 1], ys[row]), color, {u1, v0}},
          {corner(xs[column + 1], ys[row + 1]), color, {u1, v1}},
          {corner(xs[column], ys[row + 1]), color, {u0, v1}},
      };
      SDL_RenderGeometry(renderer_, texture, vertices, 4, kQuadIndices, 6);
    }
  }
}

// Describes the picture a sprite needs from the baker; false means nothing of it would show.
// Prepare and DrawBakedSprite both use it, so they ask for the same picture. `dst` is filled only
// for an unturned sprite, as a turned one is placed by the size of its baked picture.
bool SdlRenderer::BakeRequestFor(const DrawSprite& sprite, BakeRequest& request,
                                 SDL_Rect& dst) const {
  if (sprite.tint.a == 0) return false;
  const Rect& rect = sprite.rect;
  if (!(rect.width > 0) || !(rect.height > 0)) return false;
  request.tint = sprite.tint;
  request.flipX = sprite.flipX;
  if (sprite.slice > 0) {
    // The border scales on screen but not in the art: a slice of 16 at scale 1.5 covers 24 output
    // pixels and shows 16 source pixels.
    request.slicePixels = sprite.slice * box_.scale;
    request.sliceSource = std::max(1, Round(sprite.slice));
  }
  // Whole degrees look the same at this size and let turning ants share their pictures.
  int degrees = static_cast<int>(std::lround(std::fmod(sprite.rotation, 360.0f)));
  // fmod and % keep the sign, so 360 is added before the second %. A turn of -90 becomes 270, and
  // 359.7, rounded to 360, becomes 0 and takes the unturned path.
  degrees = ((degrees % 360) + 360) % 360;
  request.rotation = degrees;
  if (degrees == 0) {
    // Edges rounded on their own, so that neighbouring cells meet without a seam or overlap.
    const Point topLeft = box_.ToPixels(rect.x - rect.width / 2, rect.y + rect.height / 2);
    const Point bottomRight = box_.ToPixels(rect.x + rect.width / 2, rect.y - rect.height / 2);
    // Cells with edges at 0, 10.5 and 21 get pixel edges 0, 11 and 21, so they are 11 and 10 wide
    // and share the edge at 11.
    dst = {Round(topLeft.x), Round(topLeft.y), Round(bottomRight.x) - Round(topLeft.x),
           Round(bottomRight.y) - Round(topLeft.y)};
    request.width = dst.w;
    request.height = dst.h;
  } else {
    request.width = Round(rect.width * box_.scale);
    request.height = Round(rect.height * box_.scale);
  }
  return request.width > 0 && request.height > 0;
}

bool SdlRenderer::DrawBakedSprite(const DrawSprite& sprite) {
  BakeRequest request;
  SDL_Rect dst{};
  // True means the sprite is dealt with, even if nothing shows. False, returned below when the
  // baker has no picture, sends the caller on to the atlas.
  if (!BakeRequestFor(sprite, request, dst)) return true;
  const int degrees = request.rotation;
  const Rect& rect = sprite.rect;
  const bool direct = direct_.pixels != nullptr;
  const SpriteBaker::Baked baked = baker_->Get(sprite.collection, sprite.index, request, direct);
  if (baked.texture == nullptr && baked.pixels == nullptr) return false;
  if (degrees != 0) {
    const Point centre = box_.ToPixels(rect.x, rect.y);
    // A turned picture is centred by its own size: one of 30 x 30 around (100, 50) starts at (85,
    // 35).
    dst = {Round(centre.x - static_cast<float>(baked.width) / 2),
           Round(centre.y - static_cast<float>(baked.height) / 2), baked.width, baked.height};
  }
  if (baked.pixels != nullptr) {
    FlushSdl();
    DrawPixels(baked.pixels, baked.width, baked.height, baked.opaque, direct_, dst.x, dst.y,
               clipArea_);
    return true;
  }
  SDL_RenderCopy(renderer_, baked.texture, nullptr, &dst);
  sdlPending_ = true;
  return true;
}

void SdlRenderer::DrawFillCommand(const DrawFill& fill) {
  const Rect& rect = fill.rect;
  if (!(rect.width > 0) || !(rect.height > 0) || fill.color.a == 0) return;
  sdlPending_ = true;
  // Whole turns count as unturned and use a plain rectangle; other angles need the two triangles
  // below.
  if (std::fmod(fill.rotation, 360.0f) == 0.0f) {
    SDL_SetRenderDrawColor(renderer_, fill.color.r, fill.color.g, fill.color.b, fill.color.a);
    const SDL_FRect dst = PixelRect(rect);
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  const float radians = fill.rotation * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const float hw = rect.width / 2;
  const float hh = rect.height / 2;
  // Clockwise from the top left in y-up units, the order around the edge that kQuadIndices relies
  // on.
  const float local[4][2] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    const float x = local[i][0];
    const float y = local[i][1];
    const Point p = box_.ToPixels(rect.x + x * c - y * s, rect.y + x * s + y * c);
    vertices[i] = {{p.x, p.y}, ToSdl(fill.color), {0, 0}};
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices, 4, kQuadIndices, 6);
}

SdlRenderer::TextBox SdlRenderer::TextBoxFor(const DrawText& text) const {
  // At least one pixel, so a tiny size that rounds to 0 still gives a font size to lay out with.
  return {std::max(1, Round(text.size * box_.scale)), Round(text.box.width * box_.scale),
          Round(text.box.height * box_.scale)};
}

void SdlRenderer::DrawTextCommand(const DrawText& text) {
  if (text.text.empty() || text.color.a == 0 || !(text.size > 0)) return;
  sdlPending_ = true;
  const TextBox box = TextBoxFor(text);
  const TextLayout& layout = texts_->Layout(text.text, box.pixelSize, box.maxWidth, box.maxHeight);
  // Lines are centred as a block on the box's middle, whatever the alignment.
  const Point middleLeft = box_.ToPixels(text.box.x - text.box.width / 2, text.box.y);
  const float left = middleLeft.x;
  const float right = left + text.box.width * box_.scale;
  // A layout 60 pixels high around a middle of 200 starts at 170.
  const float top = middleLeft.y - static_cast<float>(layout.height) / 2.0f;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const TextLine line = texts_->Line(layout.lines[i], layout.pixelSize);
    // A line without a texture still takes up its row, because y is worked out from the index i.
    if (line.texture == nullptr) continue;
    float x = left;
    if (text.align == TextAlign::Center) x = (left + right - static_cast<float>(line.width)) / 2;
    if (text.align == TextAlign::Right) x = right - static_cast<float>(line.width);
    const float y = top + static_cast<float>(i) * static_cast<float>(layout.lineSkip) -
                    static_cast<float>(layout.lineTop);
    // Whole pixels keep glyphs crisp.
    const SDL_Rect dst{Round(x), Round(y), line.width, line.height};
    // Line is asked for without a colour, so the colour is set on the texture just before each
    // copy.
    SDL_SetTextureColorMod(line.texture, text.color.r, text.color.g, text.color.b);
    SDL_SetTextureAlphaMod(line.texture, text.color.a);
    SDL_RenderCopy(renderer_, line.texture, nullptr, &dst);
  }
}

}  // namespace engine::sdl
