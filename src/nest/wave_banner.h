#pragma once
// The announcement of the coming wave: in the last ten seconds of a day a banner says how many
// enemies are coming and when, and the columns where they will drop in are marked above the
// nest.

#include <vector>

#include "engine/components.h"
#include "engine/object.h"
#include "nest/day_manager.h"

namespace terrain {
class SoilManager;
}

namespace nest {

/// One marked column: where enemies of the wave drop in, how many, and the row they fall to
/// (-1: the column is closed at the top, so they wait above the grid).
struct WaveDrop {
  int column = 0;
  int count = 0;
  int landingRow = -1;
  friend bool operator==(const WaveDrop&, const WaveDrop&) = default;
};

/// The columns of the drawn wave as the grid stands now, each once, left to right: every
/// enemy's drawn column moved by the entry rule to the nearest column with an open top cell.
std::vector<WaveDrop> WaveDrops(const std::vector<WaveEntry>& wave,
                                const terrain::SoilManager& grid);

/// Whether a queen on cell (x, y) stands on or beside a cell that enemies of these drops fall
/// through or land on (the open cells of a marked column down to its landing row).
bool QueenInDropPath(const std::vector<WaveDrop>& drops, int x, int y);

/// The banner and the column marks (one per nest, on the canvas; marks under `markRoot`).
class WaveBanner : public engine::Component {
 public:
  /// The banner, hidden while no wave is announced, and its two lines.
  engine::Ref<engine::GameObject> banner;
  engine::Ref<engine::Label> countText;
  engine::Ref<engine::Label> hintText;
  /// The world object the column marks hang under.
  engine::Ref<engine::GameObject> markRoot;
  /// The mark's arrow picture.
  int collection = 0;
  int sprite = 0;

  /// Becomes the nest's banner.
  void Awake() override;
  /// Shows or hides the banner and the marks for this frame.
  void Update() override;
  /// The nest's banner, or null (found without a log line).
  static WaveBanner* Live() { return live_.Get(); }
  /// Where the enemies of a marked column land (world units).
  static engine::Vec2 LandingPoint(const WaveDrop& drop);
  /// The columns marked now.
  const std::vector<WaveDrop>& drops() const { return drops_; }
  /// Whether the banner warns now that the queen stands where the wave drops, and where she is
  /// (world units); a mark over her points at her.
  bool queenWarned() const { return queenWarned_; }
  engine::Vec2 queenPoint() const { return queenPoint_; }

 private:
  void ShowMarks(const std::vector<WaveDrop>& drops);
  engine::GameObject& Mark(std::size_t i);
  void ShowQueenMark(bool shown);
  void WriteTexts(const DayManager& day);
  engine::Ref<engine::GameObject> queenMark_;
  bool queenWarned_ = false;
  engine::Vec2 queenPoint_;
  std::vector<engine::Ref<engine::GameObject>> marks_;
  std::vector<WaveDrop> drops_;
  static inline engine::Ref<WaveBanner> live_;
};

}  // namespace nest
