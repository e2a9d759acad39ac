#include "engine/runtime.h"

#include <algorithm>
#include <thread>

#include "engine/components.h"
#include "engine/kvstore.h"

namespace engine {
namespace {

// The runtime whose game code runs on this thread now, if any.
thread_local Runtime* tRunning = nullptr;

// Every live runtime with the thread that made it (its game thread).
struct Alive {
  Runtime* runtime;
  std::thread::id thread;
};
std::mutex gAliveMutex;
std::vector<Alive> gAlive;

}  // namespace

Runtime::RunningScope::RunningScope(Runtime& runtime) : previous_(tRunning) {
  tRunning = &runtime;
}

Runtime::RunningScope::~RunningScope() {
  tRunning = previous_;
}

Runtime* Runtime::Running() {
  if (tRunning) return tRunning;
  // Between steps (a test's own calls, the script runner's) the thread's one game is meant.
  const std::thread::id here = std::this_thread::get_id();
  std::lock_guard lock(gAliveMutex);
  Runtime* only = nullptr;
  for (const Alive& alive : gAlive) {
    if (alive.thread != here) continue;
    if (only) return nullptr;
    only = alive.runtime;
  }
  return only;
}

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
  {
    std::lock_guard lock(gAliveMutex);
    gAlive.push_back({this, std::this_thread::get_id()});
  }
  Log::SetGameThread();
}

Runtime::~Runtime() {
  routines_.scheduler().Clear();
  registry_.KillAll();
  std::lock_guard lock(gAliveMutex);
  gAlive.erase(std::remove_if(gAlive.begin(), gAlive.end(),
                              [this](const Alive& alive) { return alive.runtime == this; }),
               gAlive.end());
}

KeyValueStore& Runtime::Store() const {
  if (!store_) throw Missing("KeyValueStoreis nothing");
  return *store_;
}

void Runtime::Post(std::function<void()> fn) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(fn));
}

void Runtime::HandleInput(const InputEvent& e) {
  const RunningScope running(*this);
  if (e.kind == InputEvent::Kind::Quit) {
    quitRequested_ = true;
    closedByPlatform_ = true;
    return;
  }
  input_.Handle(e);
}

void Runtime::Frame(double realDelta) {
  const RunningScope running(*this);
  const double frameStart = backend_.Seconds();
  ++frame_;
  Log::Pump();
  std::vector<std::function<void()>> posted;
  {
    std::lock_guard lock(postMutex_);
    posted.swap(posted_);
  }
  for (auto& fn : posted) Guarded("posted", fn);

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
  scheduler.Step(frame_, clock_.deltaTime(), clock_.unscaledDeltaTime());
  scheduler.Collect();
  registry_.FreeDestroyed();
  scenes_.LoadPendingScene();
  if (!backend_.IsHeadless())
    if (Renderer* renderer = backend_.GetRenderer()) {
      // Before drawing: presenting may wait for the display, and what is left of the frame
      // after it belongs to the next one.
      PrepareSome(frameStart);
      renderer->Draw(drawing_.Build());
      lastFrameSeconds_ = backend_.Seconds() - frameStart;
    }
}

void Runtime::PrepareWhenIdle(GameObject& object) {
  preparing_.push_back({Ref<GameObject>(&object), {}, 0, false});
}

void Runtime::PrepareWhenIdle(DrawList list) {
  list.textLanguage = drawing_.textLanguage();
  drawing_.ToRendererCollections(list);
  preparing_.push_back({{}, std::move(list), 0, true});
}

// A frame may take this long before it draws while something is made ready, so that the drawing
// still fits in a 60 Hz frame.
constexpr double kPrepareWithin = 0.010;

void Runtime::PrepareSome(double frameStart) {
  // A frame after a slow one (a scene just loaded and drawn the first time, or a busy moment)
  // is left to the game: the preparing waits for quiet frames.
  if (preparing_.empty() || lastFrameSeconds_ >= kPrepareWithin) return;
  Renderer* renderer = backend_.GetRenderer();
  auto more = [&] { return backend_.Seconds() - frameStart < kPrepareWithin; };
  while (!preparing_.empty() && more()) {
    Preparation& first = preparing_.front();
    GameObject* object = first.object.Get();
    // Gone, or shown already: its own frames draw it.
    if (!first.built && (object == nullptr || object->activeInHierarchy())) {
      preparing_.pop_front();
      continue;
    }
    if (!first.built) {
      first.list = drawing_.BuildAsShown(*object);
      first.built = true;
    }
    first.next = renderer->Prepare(first.list, first.next, more);
    if (first.next >= first.list.commands.size()) preparing_.pop_front();
  }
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
