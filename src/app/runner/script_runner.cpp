/*
 * Reads automation scripts and runs them against the live game. RunFile and RunText cut the text
 * into lines, SplitScriptLine makes words of them, and Execute looks the first word up in the
 * command table that the constructor fills and AddCommand extends. Commands that wait advance the
 * game themselves through Step, and Serve feeds lines from request files into the same Execute. An
 * empty string means success throughout, and any other text is the error shown to the user. The
 * finished_ flag is shared by all of these and ends their loops once set.
 */
#include "app/runner/script_runner.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include "app/runner/dump.h"
#include "engine/components.h"
#include "engine/json.h"

namespace app {
namespace {

// The whole text must be a number, so "1.5s" fails. The finite check is needed because the parser
// also accepts "inf" and "nan", and an infinite wait would never end.
bool ParseDouble(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = fast_float::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Whole decimal numbers only: "1e3" stops at the e and fails, and a value too large for the type
// fails through ec.
bool ParseLong(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Returns the usage text when the count is wrong and an empty string when it fits, so callers pass
// a non-empty result straight on as their error.
std::string Expect(const std::vector<std::string>& args, std::size_t count, const char* usage) {
  if (args.size() != count) return std::string("usage: ") + usage;
  return {};
}

// Walks up the parents and puts their names in front: an object "b" under "a" gives "a/b".
std::string ObjectPath(const engine::GameObject& object) {
  std::string path = object.name;
  for (const engine::GameObject* p = object.parent(); p; p = p->parent())
    path = p->name + "/" + path;
  return path;
}

// Every touch item a finger could reach now, where it is on the canvas and how near it lies, so a
// driver outside the game can aim real pointer events at world items (cells, ants) as well as at
// buttons.
engine::Json TouchState(engine::Runtime& runtime) {
  using engine::Json;
  Json items = Json::array();
  for (auto* touch : runtime.FindObjectsOfType<engine::TouchItem>()) {
    if (!touch->enabled || !touch->TakesPresses()) continue;
    const engine::GameObject& object = touch->gameObject();
    const engine::Rect r = touch->CanvasRect();
    Json item = Json::object();
    item["path"] = ObjectPath(object);
    item["layer"] = object.layer() == engine::Layer::Canvas ? "canvas" : "world";
    // Only buttons have a binding; for other touch items the cast gives null and the key is left
    // out.
    if (const auto* button = dynamic_cast<const engine::Button*>(touch))
      item["binding"] = button->binding;
    // x and y are the centre of the rect, as PressItem also takes them, not a corner.
    item["rect"] = Json::array({r.x, r.y, r.width, r.height});
    item["z"] = object.WorldZ();
    items.push_back(std::move(item));
  }
  const engine::Camera& camera = runtime.camera();
  Json state = Json::object();
  state["camera"] = {{"center", Json::array({camera.center.x, camera.center.y})},
                     {"zoom", camera.zoom}};
  state["items"] = std::move(items);
  return state;
}

// The pointer id of the script's presses, apart from the mouse (0) and real fingers.
constexpr long long kScriptPointer = 9000;

// The canvas has its origin in the middle, so the limits are half its size each way. A point
// exactly on the edge counts as outside.
bool OnScreen(engine::Vec2 p) {
  return std::abs(p.x) < engine::kCanvasWidth / 2 && std::abs(p.y) < engine::kCanvasHeight / 2;
}

std::string CanvasPoint(engine::Vec2 p) {
  return "(" + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) + ")";
}

// Written aside and renamed, so a reader polling for the file never sees half of it.
bool WriteWhole(const std::string& path, const std::string& text) {
  const std::string aside = path + ".part";
  {
    // The inner block destroys the stream, and so closes the file, before the rename below.
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) return false;
  }
  std::error_code error;
  // The error_code form reports failure without throwing, so the caller gets false and can name
  // the file.
  std::filesystem::rename(aside, path, error);
  return !error;
}

}  // namespace

// Both events carry the same pointer id, so the release belongs to the press, and no frame runs
// between them.
void PressAt(engine::Runtime& runtime, engine::Vec2 canvas) {
  runtime.HandleInput({engine::InputEvent::Kind::Press, canvas.x, canvas.y, kScriptPointer});
  runtime.HandleInput({engine::InputEvent::Kind::Release, canvas.x, canvas.y, kScriptPointer});
}

std::string PressItem(engine::Runtime& runtime, const engine::TouchItem& item,
                      const std::string& what) {
  // The centre when nothing lies over it, else a point near the edges that nothing covers, as
  // a player taps the part of a cell that an ant leaves free.
  const engine::Rect r = item.CanvasRect();
  // Offsets are fractions of the item's size from its centre. For a width of 100 centred on 200,
  // 0.42 gives 158 and 242, just inside the edges at 150 and 250. The centre comes first, so it
  // wins whenever it is free.
  const float offsets[][2] = {{0, 0},         {-0.42f, 0},      {0.42f, 0},
                              {0, 0.42f},     {0, -0.42f},      {-0.42f, 0.42f},
                              {0.42f, 0.42f}, {-0.42f, -0.42f}, {0.42f, -0.42f}};
  const engine::TouchItem* cover = nullptr;
  bool anyOnScreen = false;
  for (const auto& o : offsets) {
    const engine::Vec2 p{r.x + o[0] * r.width, r.y + o[1] * r.height};
    if (!OnScreen(p)) continue;
    anyOnScreen = true;
    const engine::TouchItem* top = runtime.HitTest(p);
    // Compared by address: the hit must be this very item, not just one with the same name or
    // binding.
    if (top == &item) {
      PressAt(runtime, p);
      return {};
    }
    // Keeps the first item found in the way, for the error message; a point where nothing was hit
    // leaves it null for a later one to fill.
    if (!cover) cover = top;
  }
  const engine::Vec2 centre{r.x, r.y};
  if (!anyOnScreen) return what + " is off screen, at canvas " + CanvasPoint(centre);
  return what + " at canvas " + CanvasPoint(centre) + " lies under " +
         (cover ? ObjectPath(cover->gameObject()) : std::string("nothing that takes a press"));
}

// Quotes only switch grouping on and off, so a"b c"d is the single word ab cd, and a # inside them
// is kept. Outside quotes a # ends the line even in the middle of a word. There is no escape for a
// quote, and an unclosed one runs to the end of the line.
std::vector<std::string> SplitScriptLine(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (char c : line) {
    if (quoted) {
      if (c == '"')
        quoted = false;
      else
        word += c;
      continue;
    }
    if (c == '#') break;
    if (c == '"') {
      quoted = true;
      // Marks that a word has begun even if no character follows, so "" yields an empty argument
      // instead of vanishing.
      any = true;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (any) words.push_back(std::move(word));
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(std::move(word));
  return words;
}

// The built-in commands capture this, so a copied or moved runner would hold commands that still
// act on the old object. When Step returns false in a waiting command, the game has stopped; that
// counts as success, and the script loop then ends through finished_.
ScriptRunner::ScriptRunner(engine::Runtime& runtime, FrameFn frame, double fps)
    : runtime_(runtime), frame_(std::move(frame)), fps_(fps) {
  AddCommand("frames", [this](const std::vector<std::string>& a) -> std::string {
    long long n = 0;
    if (a.size() != 1 || !ParseLong(a[0], n) || n < 0) return "usage: frames N (N >= 0)";
    for (long long i = 0; i < n; ++i)
      if (!Step()) return {};
    return {};
  });
  AddCommand("wait", [this](const std::vector<std::string>& a) -> std::string {
    double s = 0;
    if (a.size() != 1 || !ParseDouble(a[0], s) || s < 0) return "usage: wait SECONDS";
    // The tiny slack absorbs rounding in summed frame times. With frames of 1/60 s, six of them
    // may add up to a hair under 0.1, and "wait 0.1" would otherwise run a seventh.
    const double until = runtime_.clock().realTime() + s - 1e-9;
    while (runtime_.clock().realTime() < until)
      if (!Step()) return {};
    return {};
  });
  AddCommand("wait-scene", [this](const std::vector<std::string>& a) -> std::string {
    double s = 0;
    if (a.size() != 2 || !ParseDouble(a[1], s) || s < 0) return "usage: wait-scene NAME SECONDS";
    const double until = runtime_.clock().realTime() + s;
    // The scene is compared before the deadline, so 0 seconds works as a plain check of the
    // current scene.
    while (runtime_.SceneName() != a[0]) {
      if (runtime_.clock().realTime() >= until)
        return "the scene is still " + runtime_.SceneName() + ", not " + a[0];
      if (!Step()) return {};
    }
    return {};
  });
  AddCommand("click", [this](const std::vector<std::string>& a) -> std::string {
    if (auto e = Expect(a, 1, "click Component.Operation"); !e.empty()) return e;
    engine::Button* button = runtime_.FindButton(a[0]);
    if (!button) return "no shown button is bound to " + a[0];
    // Taps the button directly, without the search for an uncovered point that press-button makes
    // through PressItem.
    button->Tap();
    return {};
  });
  AddCommand("key", [this](const std::vector<std::string>& a) -> std::string {
    if (a.size() != 1 || a[0] != "escape") return "usage: key escape";
    runtime_.HandleInput({engine::InputEvent::Kind::Escape, 0, 0, 0});
    return {};
  });
  AddCommand("clock", [this](const std::vector<std::string>& a) -> std::string {
    if (auto e = Expect(a, 1, "clock +SECONDS | clock YYYY-MM-DD[THH:MM:SS]"); !e.empty()) return e;
    if (!a[0].empty() && a[0][0] == '+') {
      double s = 0;
      // The plus sign is cut off first because the number parser does not accept one.
      if (!ParseDouble(a[0].substr(1), s) || s < 0) return "clock +S needs a number of seconds";
      runtime_.wallClock().Advance(s);
      return {};
    }
    // A date alone sets the local date and keeps the time of day.
    std::string text = a[0];
    // Ten characters is the length of a bare date. At 09:05:07 this appends "T09:05:07", and the
    // parser below then judges both forms alike.
    if (text.size() == 10) {
      const engine::LocalTime now = engine::ToLocalTime(runtime_.wallClock().NowUtcMillis());
      text += fmt::format("T{:02}:{:02}:{:02}", now.hour, now.minute, now.second);
    }
    auto when = engine::ParseLocalDateTime(text);
    if (!when) return "clock needs a local date as YYYY-MM-DD or a time as YYYY-MM-DDTHH:MM:SS";
    runtime_.wallClock().Set(*when);
    return {};
  });
  AddCommand("camera", [this](const std::vector<std::string>& a) -> std::string {
    double x = 0, y = 0;
    if (a.size() != 2 || !ParseDouble(a[0], x) || !ParseDouble(a[1], y)) return "usage: camera X Y";
    // Through the scene's own drag, so the view the game reads moves too and stays within its
    // limits. A drag moves the view against the finger, by the canvas distance over the zoom.
    if (!runtime_.onPan) return "the view of scene " + runtime_.SceneName() + " does not move";
    const engine::Camera& camera = runtime_.camera();
    const engine::Vec2 to{static_cast<float>(x), static_cast<float>(y)};
    // From centre 100 to 160 at zoom 2 the drag is (100 - 160) * 2 = -120, which moves the view by
    // +60.
    runtime_.onPan((camera.center - to) * camera.zoom);
    return {};
  });
  AddCommand("press", [this](const std::vector<std::string>& a) -> std::string {
    double x = 0, y = 0;
    if (a.size() != 2 || !ParseDouble(a[0], x) || !ParseDouble(a[1], y)) return "usage: press X Y";
    const engine::Vec2 p{static_cast<float>(x), static_cast<float>(y)};
    if (!OnScreen(p)) return "canvas " + CanvasPoint(p) + " lies outside the screen";
    PressAt(runtime_, p);
    return {};
  });
  AddCommand("press-button", [this](const std::vector<std::string>& a) -> std::string {
    if (auto e = Expect(a, 1, "press-button Component.Operation"); !e.empty()) return e;
    const engine::Button* button = runtime_.FindButton(a[0]);
    if (!button) return "no shown button is bound to " + a[0];
    return PressItem(runtime_, *button, "the button " + a[0]);
  });
  AddCommand("dump", [this](const std::vector<std::string>& a) -> std::string {
    if (auto e = Expect(a, 1, "dump FILE|-"); !e.empty()) return e;
    std::string error;
    if (!WriteDump(runtime_, a[0], &error)) return error;
    return {};
  });
  AddCommand("dump-touch", [this](const std::vector<std::string>& a) -> std::string {
    if (auto e = Expect(a, 1, "dump-touch FILE"); !e.empty()) return e;
    if (!WriteWhole(a[0], engine::WriteJson(TouchState(runtime_)) + "\n"))
      return "cannot write " + a[0];
    return {};
  });
  AddCommand("wait-file", [this](const std::vector<std::string>& a) -> std::string {
    double s = 0;
    if (a.size() != 2 || !ParseDouble(a[1], s) || s < 0) return "usage: wait-file PATH SECONDS";
    const double until = runtime_.clock().realTime() + s;
    std::error_code error;
    // A failed lookup also reads as "not there", so it is retried after another frame until the
    // deadline.
    while (!std::filesystem::exists(a[0], error)) {
      if (runtime_.clock().realTime() >= until) return a[0] + " did not appear";
      if (!Step()) return {};
    }
    return {};
  });
  AddCommand("serve", [this](const std::vector<std::string>& a) -> std::string {
    double s = 0;
    if (a.size() != 2 || !ParseDouble(a[1], s) || s <= 0) return "usage: serve DIR SECONDS";
    return Serve(a[0], s);
  });
  AddCommand("screenshot", [this](const std::vector<std::string>& a) -> std::string {
    if (auto e = Expect(a, 1, "screenshot FILE.png"); !e.empty()) return e;
    if (!runtime_.Screenshot(a[0])) return "could not write the screenshot " + a[0];
    return {};
  });
  AddCommand("close", [this](const std::vector<std::string>& a) -> std::string {
    if (!a.empty()) return "usage: close";
    // Unlike quit, this also sends the runtime a Quit event before the script ends.
    runtime_.HandleInput({engine::InputEvent::Kind::Quit, 0, 0, 0});
    finished_ = true;
    return {};
  });
  AddCommand("quit", [this](const std::vector<std::string>& a) -> std::string {
    if (!a.empty()) return "usage: quit";
    finished_ = true;
    return {};
  });
}

void ScriptRunner::AddCommand(const std::string& name, Command command) {
  commands_[name] = std::move(command);
}

// Once finished_ is set the frame function is not called again, so a stop is final for this
// runner.
bool ScriptRunner::Step() {
  if (finished_) return false;
  if (!frame_()) {
    finished_ = true;
    return false;
  }
  return true;
}

// Looks for a request once per frame. An error in a request goes into the reply and serving
// continues; an error returned from here fails the serve command itself.
std::string ScriptRunner::Serve(const std::string& dir, double idleSeconds) {
  const std::filesystem::path request = std::filesystem::path(dir) / "request";
  const std::string reply = (std::filesystem::path(dir) / "reply").string();
  double idleUntil = runtime_.clock().realTime() + idleSeconds;
  for (;;) {
    std::error_code error;
    if (std::filesystem::exists(request, error)) {
      std::ifstream in(request, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      in.close();
      // Removed before the reply is written, so a driver that waits for the reply can place its
      // next request without losing it here.
      std::filesystem::remove(request, error);
      std::istringstream lines(text.str());
      std::string line, answer = "ok\n";
      bool end = false;
      while (!end && !finished_ && std::getline(lines, line)) {
        auto words = SplitScriptLine(line);
        if (words.empty()) continue;
        // "end" is known only here, not in the command table, and lines after it in the same
        // request are not run.
        if (words[0] == "end") {
          end = true;
        } else if (words[0] == "serve") {
          answer = "error: serve does not nest\n";
          break;
        } else if (std::string e = Execute(words); !e.empty()) {
          // The first failing line drops the rest of its request, so a reply holds at most one
          // error.
          answer = "error: " + e + "\n";
          break;
        }
      }
      if (!WriteWhole(reply, answer)) return "cannot write " + reply;
      // Checked after the reply is written, so the driver gets an answer even to "end" or "quit".
      if (end || finished_) return {};
      // Counted from the end of the request, so time spent in long commands does not use up the
      // idle limit.
      idleUntil = runtime_.clock().realTime() + idleSeconds;
    }
    if (runtime_.clock().realTime() >= idleUntil)
      return "no request in " + dir + " for " + std::to_string(idleSeconds) + " s";
    if (!Step()) return {};
  }
}

// Needs at least one word; the callers skip empty lines first. An exception derived from
// std::exception becomes the error text, so a throwing command fails its line and not the whole
// program.
std::string ScriptRunner::Execute(const std::vector<std::string>& words) {
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) return "unknown command '" + words[0] + "'";
  std::vector<std::string> args(words.begin() + 1, words.end());
  std::string error;
  try {
    error = it->second(args);
  } catch (const std::exception& e) {
    error = e.what();
  }
  return error;
}

int ScriptRunner::RunText(const std::string& text, const std::string& source) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (!finished_ && std::getline(in, line)) {
    // Blank and comment lines are counted too, so the number printed matches the one in an editor.
    ++number;
    const auto words = SplitScriptLine(line);
    if (words.empty()) continue;
    const std::string error = Execute(words);
    if (!error.empty()) {
      std::cerr << source << ":" << number << ": " << error << "\n";
      return 1;
    }
  }
  return 0;
}

int ScriptRunner::RunFile(const std::string& path) {
  // Read as binary, so Windows line ends keep their \r, which SplitScriptLine treats as a blank.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": cannot read the script\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return RunText(text.str(), path);
}

}  // namespace app
