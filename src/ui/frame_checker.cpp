#include "ui/frame_checker.h"

#include <fmt/format.h>

#include "engine/runtime.h"

namespace ui {

void FrameChecker::Awake() {
  runtime().targetFrameRate = kTargetFrameRate;
  const int s = static_cast<int>(engine::kCanvasHeight) * 4 / 100;
  rect = {0, 0, engine::kCanvasWidth, static_cast<float>(s)};
  fontSize = static_cast<float>(s);
  color = {0, 255, 255, 255};
}

void FrameChecker::OnEnable() {
  runtime().targetFrameRate = kTargetFrameRate;
  engine::Ref<FrameChecker> self(this);
  if (painter_ == 0)
    painter_ = runtime().overlay().AddPainter([self](engine::Overlay& overlay) {
      if (FrameChecker* checker = self.Get()) checker->OnGUI(overlay);
    });
  // Hiding the object ended the routine; showing it again must start it anew.
  if (!runtime().IsRoutineRunning(reset_)) reset_ = engine::StartRoutine(*this, worstReset());
}

void FrameChecker::OnDisable() {
  if (painter_ != 0) runtime().overlay().RemovePainter(painter_);
  painter_ = 0;
  if (runtime().targetFrameRate == kTargetFrameRate) runtime().targetFrameRate = 0;
}

void FrameChecker::Update() {
  // The real frame time: a paused game still draws frames, and they are what is measured.
  deltaTime += (runtime().clock().unscaledDeltaTime() - deltaTime) * 0.1f;
}

void FrameChecker::OnGUI(engine::Overlay& overlay) {
  if (!(deltaTime > 0)) return;  // no frame measured yet
  msec = deltaTime * 1000.0f;
  fps = 1.0f / deltaTime;
  if (fps < worstFps) worstFps = fps;
  text = fmt::format("{:.1f}ms ({:.1f}) //worst : {:.1f}", msec, fps, worstFps);
  overlay.Label(rect, text, fontSize, color);
}

engine::Routine FrameChecker::worstReset() {
  while (true) {
    co_await engine::WaitGame(kResetSeconds);
    worstFps = kWorstAtReset;
  }
}

}  // namespace ui
