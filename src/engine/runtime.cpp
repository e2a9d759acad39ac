/*
 * Wires the engine's pieces together and drives them through one frame at a time. Frame takes in
 * work posted by other threads, advances the clocks, feeds input, steps the game and then draws.
 * Other threads hand over work through Post, whose queue is guarded by postMutex_.
 */
#include "engine/runtime.h"

#include "engine/components.h"
#include "engine/kvstore.h"

namespace engine {
namespace {
Runtime* gCurrent = nullptr;
}

// A null wall clock selects the machine's own.
Runtime::Runtime(Backend& backend, KeyValueStore* store, std::unique_ptr<WallClock> wallClock,
                 std::uint64_t seed, std::string systemLanguage)
    : onEscape(input_.onEscape),
      onFunctionKey(input_.onFunctionKey),
      onPan(input_.onPan),
      onZoom(input_.onZoom),
      backend_(backend),
      store_(store),
      wallClock_(wallClock ? std::move(wallClock) : std::make_unique<SystemWallClock>()),
      random_(seed),
      systemLanguage_(std::move(systemLanguage)),
      registry_(*this, routines_.scheduler(), updates_),
      input_(registry_),
      drawing_(backend, registry_),
      scenes_(*this, registry_, routines_.scheduler(), input_) {
  gCurrent = this;
  Log::SetGameThread();
}

// Routines are cleared while the components that own them still exist.
Runtime::~Runtime() {
  routines_.scheduler().Clear();
  registry_.KillAll();
  // A runtime made later may have taken the slot, and then it must stay.
  if (gCurrent == this) gCurrent = nullptr;
}

Runtime* Runtime::Current() {
  return gCurrent;
}

KeyValueStore& Runtime::Store() const {
  if (!store_) throw Missing("KeyValueStoreis nothing");
  return *store_;
}

void Runtime::Post(std::function<void()> fn) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(fn));
}

// A platform close sets both flags, so it can be told from the game's own Quit, and never reaches
// the input router.
void Runtime::HandleInput(const InputEvent& e) {
  if (e.kind == InputEvent::Kind::Quit) {
    quitRequested_ = true;
    closedByPlatform_ = true;
    return;
  }
  input_.Handle(e);
}

void Runtime::Frame(double realDelta) {
  ++frame_;
  Log::Pump();
  std::vector<std::function<void()>> posted;
  {
    std::lock_guard lock(postMutex_);
    // Swapping lets the callbacks run without the lock. One that calls Post therefore does not
    // deadlock, and its work waits for the next frame.
    posted.swap(posted_);
  }
  for (auto& fn : posted) Guarded("posted", fn);

  // Posted work has already run, so it saw the previous frame's time.
  clock_.Advance(realDelta);
  wallClock_->Advance(realDelta);

  std::vector<InputEvent> events;
  backend_.PollInput(events);
  for (const InputEvent& e : events) HandleInput(e);
  input_.PanByHeldKeys(static_cast<float>(realDelta));

  contacts_.Run(registry_.Triggers());
  registry_.RunStarts();
  updates_.RunUpdates();
  updates_.RunAnimations(clock_.deltaTime());
  Scheduler& scheduler = routines_.scheduler();
  // Routines step after updates and so see this frame's changes.
  scheduler.Step(frame_, clock_.deltaTime(), clock_.unscaledDeltaTime());
  scheduler.Collect();
  registry_.FreeDestroyed();
  // Loading comes after the game's steps, so no update or routine step has the scene replaced
  // under it.
  scenes_.LoadPendingScene();
  if (!backend_.IsHeadless())
    if (Renderer* renderer = backend_.GetRenderer()) renderer->Draw(drawing_.Build());
}

// The result is cached under the relative path even when loading failed, so a missing file is
// tried once. A later SetAssetDir does not reload cached clips.
int Runtime::Clip(const std::string& path) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second;
  const int clip = backend_.Audio().LoadClip(assetDir_ + "/audio/" + path);
  clips_[path] = clip;
  return clip;
}

}  // namespace engine
