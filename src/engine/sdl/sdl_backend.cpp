#include "engine/sdl/sdl_backend.h"

#include <cmath>
#include <cstring>

#include "engine/log.h"
#include "engine/sdl/letterbox.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

// Leak checks in sanitizer builds: two system libraries keep memory to the end that the game
// cannot free. SDL 2.26 never closes its D-Bus connection, and Mesa's DRI drivers keep a little
// that they do not release. Only allocations made inside those libraries are excused.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:_dri.so\n";
}
#endif

namespace engine::sdl {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Mesa unloads its driver before the leak check runs, leaving frames that name no library and
// match no suppression; keeping the loaded drivers resident lets the check name them.
void PinDriDrivers() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "_dri.so") != nullptr)
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
#else
void PinDriDrivers() {}
#endif

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(std::string* error, WindowOpening opening) {
  auto fail = [&](std::string message) {
    if (error != nullptr) *error = std::move(message);
    return nullptr;
  };
  // The back button reaches the game instead of closing it; touches are read as fingers only.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // When the game draws in software, its frames go to the window as they are (X11's shared
  // memory, say) rather than through an OpenGL texture: with a software OpenGL (no GPU, as
  // under Xvfb) that detour tripled the frame time. A player's own setting still wins.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  auto backend = std::unique_ptr<SdlBackend>(new SdlBackend());
  if (SDL_InitSubSystem(kSubsystems) != 0)
    return fail(std::string("no display to open a window on (") + SDL_GetError() + ")");
  backend->videoStarted_ = true;
  WindowSize size = kFallbackWindowSize;
  SDL_Rect usable{0, 0, 0, 0};
  const bool fit = opening.fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0;
  if (fit) size = OpeningWindowSize({usable.w, usable.h}, opening.remembered);
  backend->window_ =
      SDL_CreateWindow("Formicary", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                       size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (backend->window_ == nullptr)
    return fail(std::string("the window could not be created (") + SDL_GetError() + ")");
  if (fit) {
    // The frame (a title bar) is known once the window is up: the window and its frame fit the
    // usable area together, in its middle.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(backend->window_, &top, &left, &bottom, &right) == 0 &&
        (top | left | bottom | right) != 0) {
      size =
          OpeningWindowSize({usable.w - left - right, usable.h - top - bottom}, opening.remembered);
      SDL_SetWindowSize(backend->window_, size.width, size.height);
    }
    SDL_SetWindowPosition(backend->window_,
                          usable.x + left + (usable.w - left - right - size.width) / 2,
                          usable.y + top + (usable.h - top - bottom - size.height) / 2);
  }
  SDL_GetWindowSize(backend->window_, &backend->opened_.width, &backend->opened_.height);
  std::string rendererError;
  backend->renderer_ = SdlRenderer::ForWindow(backend->window_, &rendererError);
  if (!backend->renderer_) return fail(rendererError);
  PinDriDrivers();
  if (!backend->renderer_->HasVsync())
    Log::Info("no vertical sync: frames are paced at 60 a second");
  backend->audio_ = std::make_unique<SdlAudio>();
  backend->start_ = SDL_GetPerformanceCounter();
  backend->frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
  return backend;
}

SdlBackend::~SdlBackend() {
  audio_.reset();
  renderer_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(kSubsystems);
  // SDL_QuitSubSystem leaves SDL's D-Bus connection and hints behind; the last user of SDL
  // shuts it down whole, so that leak checks at exit see only the game's own memory.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlBackend::PollInput(std::vector<InputEvent>& out) {
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  auto [pixelWidth, pixelHeight] = renderer_->OutputSize();
  input_.SetSpace(windowWidth, windowHeight, pixelWidth, pixelHeight);
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) input_.Translate(event, out);
}

double SdlBackend::Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter() - start_) / frequency_;
}

void SdlBackend::Pace() {
  if (renderer_->HasVsync()) return;
  const double now = Seconds();
  if (nextFrame_ > now) {
    SDL_Delay(static_cast<Uint32>(std::lround((nextFrame_ - now) * 1000.0)));
    nextFrame_ += kFrameSeconds;
  } else {
    // Running late: start counting again from now rather than rushing to catch up.
    nextFrame_ = now + kFrameSeconds;
  }
}

bool SdlBackend::HasTouchScreen() const {
  return SDL_GetNumTouchDevices() > 0;
}

std::optional<WindowSize> SdlBackend::ChosenSize() const {
  constexpr Uint32 kNoSize =
      SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_HIDDEN;
  if ((SDL_GetWindowFlags(window_) & kNoSize) != 0) return std::nullopt;
  WindowSize now;
  SDL_GetWindowSize(window_, &now.width, &now.height);
  if (now == opened_ || now.width <= 0 || now.height <= 0) return std::nullopt;
  return now;
}

float SdlBackend::ScreenPointsPerCanvasUnit() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (width <= 0 || height <= 0) return Backend::ScreenPointsPerCanvasUnit();
  return Letterbox::Fit(width, height).scale;
}

std::unique_ptr<engine::Backend> MakeWindowBackend(std::string* error) {
  return SdlBackend::Create(error);
}

}  // namespace engine::sdl
