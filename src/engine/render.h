#pragma once
// What the runtime hands a drawing backend each frame. Everything is in canvas units:
// a portrait 720 x 1280 area with its origin at the centre and y pointing up. The runtime
// has already projected world objects through the nest camera.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

inline constexpr float kCanvasWidth = 720.0f;
inline constexpr float kCanvasHeight = 1280.0f;

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const Color&, const Color&) = default;
};

/// The dark earth of the bars beside the canvas where a window or a screen is not 9:16 (the
/// browser page around the canvas and the installed app's splash have the same).
inline constexpr Color kBarColor{43, 29, 18, 255};

/// A picture in straight-alpha RGBA, one byte per channel, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

/// The pictures of a collection by index. A painted list paints each picture the first time
/// it is asked for (its size or its pixels), so a scene pays only for the sprites it shows.
/// Copies share the pictures: the runtime and its renderers paint each one once between them.
class SpriteList {
 public:
  /// Paints the picture at an index; the same picture every time it is called.
  using Paint = std::function<Image(std::size_t index)>;

  SpriteList();
  /// Pictures painted already.
  SpriteList(std::vector<Image> images);
  SpriteList(std::initializer_list<Image> images);
  /// `count` pictures, each painted by `paint` on first use.
  SpriteList(std::size_t count, Paint paint);

  std::size_t size() const;
  bool empty() const { return size() == 0; }
  /// The picture at `index` (< size()), painted now if it has not been yet.
  const Image& operator[](std::size_t index) const;
  /// The same, throwing std::out_of_range past the end.
  const Image& at(std::size_t index) const;

 private:
  struct Store;
  std::shared_ptr<Store> store_;
};

/// An indexed set of pictures ("ant", "enemy", "food", "cell", ...).
struct SpriteCollection {
  std::string name;
  SpriteList sprites;
};

/// Axis-aligned rectangle by centre and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class TextAlign : std::int32_t { Left, Center, Right };

struct DrawSprite {
  int collection = 0;  // index into the registered collections
  int index = 0;       // sprite within the collection
  Rect rect;           // where it lands
  float rotation = 0;  // degrees, counter-clockwise
  bool flipX = false;
  Color tint;
  float slice = 0;  // >0: nine-slice with this border (canvas units), corners keep their size
  friend bool operator==(const DrawSprite&, const DrawSprite&) = default;
};

struct DrawFill {
  Rect rect;
  Color color;
  float rotation = 0;
  friend bool operator==(const DrawFill&, const DrawFill&) = default;
};

struct DrawText {
  std::string text;  // UTF-8
  Rect box;          // the label's box; text is laid out inside it
  float size = 32;   // font size in canvas units
  Color color;
  TextAlign align = TextAlign::Center;
  friend bool operator==(const DrawText&, const DrawText&) = default;
};

struct DrawCommand {
  std::variant<DrawSprite, DrawFill, DrawText> what;
  std::optional<Rect> clip;  // scroll views clip their content
  friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

/// One frame: commands back to front.
struct DrawList {
  Color clear{0, 0, 0, 255};
  /// The language the texts are in ("ko", "ja", "zh-Hans", "zh-Hant", "en"; empty: the
  /// renderer's first face): each is drawn in a face with its own letterforms.
  std::string textLanguage;
  std::vector<DrawCommand> commands;
  friend bool operator==(const DrawList&, const DrawList&) = default;
};

/// A drawing backend. The window backend draws to its window; the software one to memory.
class Renderer {
 public:
  virtual ~Renderer() = default;
  /// Uploads a painted collection; returns the index DrawSprite::collection uses.
  virtual int AddCollection(const SpriteCollection& collection) = 0;
  /// Draws a frame and presents it.
  virtual void Draw(const DrawList& list) = 0;
  /// Writes the last drawn frame to a PNG file; false with a log line on failure.
  virtual bool Screenshot(const std::string& path) = 0;
  /// Width of a text at a size, in canvas units (labels use it to shrink to fit).
  virtual float MeasureText(const std::string& text, float size) = 0;
  /// Makes ready, drawing nothing, what drawing `list` would make the first time it is drawn
  /// (baked pictures, text layouts and lines), command by command from `from` on while `more()`
  /// says there is time. Returns the first command not made ready: the list's size once all
  /// are. A renderer with nothing to make ready returns that at once.
  virtual std::size_t Prepare(const DrawList& list, std::size_t from,
                              const std::function<bool()>& more) {
    (void)from;
    (void)more;
    return list.commands.size();
  }
  /// The size, in canvas units, that a label's text of this size is drawn at in a box of
  /// width x height units once shrunk to fit it, at the scale the output draws the canvas.
  virtual float DrawnTextSize(const std::string& text, float size, float width, float height) = 0;
};

}  // namespace engine
