/*
 * Runs the engine without a window or sound: input is queued by the caller, time is a count of
 * polls, and a drawn frame is just stored. PollInput hands over the queue and advances the clock,
 * so Seconds stands still between polls. The first Screenshot builds a software renderer, gives it
 * the collections added so far and replays the stored frame.
 */
#include "engine/sdl/headless_backend.h"

#include "engine/log.h"
#include "engine/sdl/text_layout.h"

namespace engine::sdl {

int NullAudio::LoadClip(const std::string& path) {
  // A known path keeps its first id, since emplace leaves an existing entry alone; new paths count
  // up from 0.
  return clips_.emplace(path, static_cast<int>(clips_.size())).first->second;
}

HeadlessRenderer::HeadlessRenderer(int width, int height)
    : width_(width), height_(height), fonts_(std::make_shared<FontSet>()) {}

HeadlessRenderer::~HeadlessRenderer() = default;

int HeadlessRenderer::AddCollection(const SpriteCollection& collection) {
  collections_.push_back(collection);
  // Once the rasteriser exists it needs each new collection too, or its ids would stop matching
  // those returned here.
  if (raster_) raster_->AddCollection(collection);
  return static_cast<int>(collections_.size()) - 1;
}

void HeadlessRenderer::Draw(const DrawList& list) {
  last_ = list;
  fonts_->SetLanguage(list.textLanguage);
}

bool HeadlessRenderer::Screenshot(const std::string& path) {
  if (!raster_) {
    std::string error;
    // Sharing fonts_ makes the picture use the same fonts and language as MeasureText.
    raster_ = SdlRenderer::Software(width_, height_, &error, fonts_);
    if (!raster_) {
      Log::Error("screenshot failed: " + error);
      return false;
    }
    for (const SpriteCollection& collection : collections_) raster_->AddCollection(collection);
  }
  raster_->Draw(last_);
  return raster_->Screenshot(path);
}

float HeadlessRenderer::MeasureText(const std::string& text, float size) {
  return fonts_->MeasureText(text, size);
}

float HeadlessRenderer::DrawnTextSize(const std::string& text, float size, float width,
                                      float height) {
  return static_cast<float>(LayoutText(*fonts_, text, static_cast<int>(size),
                                       static_cast<int>(width), static_cast<int>(height))
                                .pixelSize);
}

HeadlessBackend::HeadlessBackend(int fps, int width, int height)
    : fps_(fps > 0 ? fps : 60), renderer_(width, height) {
  if (fps <= 0) Log::Warning("headless frame rate must be positive: using 60");
}

void HeadlessBackend::PollInput(std::vector<InputEvent>& out) {
  ++frames_;
  out.insert(out.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

double HeadlessBackend::Seconds() {
  // Counted in frames, not summed, so that long runs do not drift.
  return static_cast<double>(frames_) / fps_;
}

void HeadlessBackend::PushInput(InputEvent event) {
  pending_.push_back(event);
}

std::unique_ptr<HeadlessBackend> MakeHeadlessBackend(int fps) {
  return std::make_unique<HeadlessBackend>(fps);
}

}  // namespace engine::sdl
