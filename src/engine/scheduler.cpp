#include "engine/scheduler.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

void WaitAwaiter::await_suspend(Routine::Handle h) const {
  Task* task = h.promise().task;
  task->wait = request;
  task->waited = 0;
  task->waitFrame = task->scheduler->frame_;
}

Scheduler::~Scheduler() {
  Clear();
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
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
  tasks_.push_back(std::move(task));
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

bool Scheduler::Ready(Task& task, float gameDelta, float realDelta) {
  if (task.waitFrame >= frame_) return false;  // the wait began in this very frame
  switch (task.wait.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Game:
      task.waited += gameDelta;
      return task.waited >= task.wait.seconds;
    case WaitKind::Real:
      task.waited += realDelta;
      return task.waited >= task.wait.seconds;
    case WaitKind::Routine:
      return !IsRunning(task.wait.other);
  }
  return true;
}

void Scheduler::Step(std::uint64_t frame, float gameDelta, float realDelta) {
  frame_ = frame;
  // Routines started during this step are appended; their first wait began in this frame, so
  // Ready() skips them.
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    Task& task = *tasks_[i];
    if (task.finished || task.running) continue;
    if (!Ready(task, gameDelta, realDelta)) continue;
    // Hiding or destroying an owner stops its routines at once; this is only a safety net, and
    // it is checked after the wait so that waiting routines touch nothing but their own task.
    if (task.owner && !(task.ownerLife->alive && task.owner->gameObject().activeInHierarchy())) {
      Finish(task);
      continue;
    }
    Resume(task);
  }
}

void Scheduler::Resume(Task& task) {
  task.running = true;
  running_.push_back(&task);
  task.coro.resume();
  running_.pop_back();
  task.running = false;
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
  if (task.owner && task.ownerLife->alive) --task.owner->routineCount_;
  needsCollect_ = true;
}

void Scheduler::Collect() {
  if (!needsCollect_ || !running_.empty()) return;
  needsCollect_ = false;
  std::vector<std::unique_ptr<Task>> ended;
  auto keep = std::stable_partition(tasks_.begin(), tasks_.end(),
                                    [](const std::unique_ptr<Task>& t) { return !t->finished; });
  std::move(keep, tasks_.end(), std::back_inserter(ended));
  tasks_.erase(keep, tasks_.end());
  for (auto& task : ended) {
    byId_.erase(task->id);
    // Destroying a frame runs its locals' destructors, which may stop or start routines:
    // they only touch the live list, which is consistent by now.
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
