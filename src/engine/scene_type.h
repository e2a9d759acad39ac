#pragma once
// The names of the game's scenes. The boot scene "setting" is written out where it is loaded.

#include <string>

namespace engine {

/// The three scene names the game moves between.
struct SceneType {
  /// The title.
  static inline const std::string START = "start";
  /// The nest.
  static inline const std::string MAIN = "main";
  /// The expedition map.
  static inline const std::string MAP = "map";
};

}  // namespace engine
