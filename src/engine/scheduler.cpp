#include "engine/scheduler.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

void WaitAwaiter::await_suspend(Routine::Handle h) const {
  Task* task = h.promise().task;
  Scheduler& scheduler = *task->scheduler;
  auto& w = scheduler.waits_[task->slot];
  w.kind = request.kind;
  w.seconds = request.seconds;
  w.waited = 0;
  w.waitFrame = scheduler.frame_;
  task->waitOther = request.other;
}

Scheduler::~Scheduler() {
  Clear();
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine, RoutineHandle* store) {
  if (store) *store = {};
  if (!routine.Valid()) return {};
  auto task = std::make_unique<Task>();
  task->id = nextId_++;
  task->scheduler = this;
  task->coro = routine.Release();
  task->coro.promise().task = task.get();
  task->owner = owner;
  if (owner) {
    task->ownerLife = owner->Token();
    ++owner->routineCount_;
  }
  Task& ref = *task;
  byId_[ref.id] = &ref;
  ref.slot = tasks_.size();
  tasks_.push_back(std::move(task));
  waits_.emplace_back();
  // The first step may start the routine's successor, which then takes its place in `store`.
  if (store) *store = {ref.id};
  Resume(ref);
  if (ref.finished) return {};
  return {ref.id};
}

void Scheduler::Stop(RoutineHandle handle) {
  auto it = byId_.find(handle.id);
  if (it == byId_.end()) return;
  Task& task = *it->second;
  if (task.finished || task.stopped) return;
  task.stopped = true;
  // A routine on the running stack ends at its next suspension (see Resume); any other is
  // finished now and never resumes.
  if (!task.running) Finish(task);
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  auto it = byId_.find(handle.id);
  return it != byId_.end() && !it->second->finished && !it->second->stopped;
}

void Scheduler::StopOwnedBy(const Component* owner) {
  for (auto& task : tasks_)
    if (task->owner == owner && !task->finished) {
      task->stopped = true;
      if (!task->running) Finish(*task);
    }
}

bool Scheduler::Ready(Waiting& w, std::size_t slot, float gameDelta, float realDelta) {
  if (w.waitFrame >= frame_) return false;  // the wait began in this very frame
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Game:
      w.waited += gameDelta;
      return w.waited >= w.seconds;
    case WaitKind::Real:
      w.waited += realDelta;
      return w.waited >= w.seconds;
    case WaitKind::Routine:
      return !IsRunning(tasks_[slot]->waitOther);
  }
  return true;
}

void Scheduler::Step(std::uint64_t frame, float gameDelta, float realDelta) {
  frame_ = frame;
  // Routines started during this step are appended; their first wait began in this frame, so
  // Ready() skips them.
  for (std::size_t i = 0; i < waits_.size(); ++i) {
    if (!waits_[i].live || !Ready(waits_[i], i, gameDelta, realDelta)) continue;
    Task& task = *tasks_[i];
    // Hiding or destroying an owner stops its routines at once (StopOwnedBy); the liveness
    // check is a safety net that costs one read, and only for routines that are due.
    if (task.owner && !task.ownerLife->alive) {
      Finish(task);
      continue;
    }
    Resume(task);
  }
}

void Scheduler::Resume(Task& task) {
  task.running = true;
  waits_[task.slot].live = false;
  running_.push_back(&task);
  task.coro.resume();
  running_.pop_back();
  task.running = false;
  waits_[task.slot].live = !task.finished;
  if (task.coro.done()) {
    if (auto error = task.coro.promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        Log::Exception(std::string("routine: ") + e.what());
      } catch (...) {
        Log::Exception("routine: unknown exception");
      }
    }
    Finish(task);
  } else if (task.stopped) {
    Finish(task);
  }
}

void Scheduler::Finish(Task& task) {
  if (task.finished) return;
  task.finished = true;
  task.stopped = true;
  waits_[task.slot].live = false;
  if (task.owner && task.ownerLife->alive) --task.owner->routineCount_;
  needsCollect_ = true;
}

void Scheduler::Collect() {
  if (!needsCollect_ || !running_.empty()) return;
  needsCollect_ = false;
  std::vector<std::unique_ptr<Task>> ended;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i]->finished) {
      ended.push_back(std::move(tasks_[i]));
      continue;
    }
    tasks_[kept] = std::move(tasks_[i]);
    waits_[kept] = waits_[i];
    tasks_[kept]->slot = kept;
    ++kept;
  }
  tasks_.resize(kept);
  waits_.resize(kept);
  for (auto& task : ended) {
    byId_.erase(task->id);
    // Destroying a frame runs its locals' destructors, which may stop or start routines:
    // they only touch the live lists, which are consistent by now.
    task->coro.destroy();
  }
}

void Scheduler::Clear() {
  for (auto& task : tasks_) Finish(*task);
  running_.clear();
  Collect();
}

std::size_t Scheduler::LiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->finished; }));
}

}  // namespace engine
