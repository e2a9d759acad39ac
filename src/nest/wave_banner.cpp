/*
 * Turns the day's wave plan into marks over the nest and two lines of banner text, worked out
 * afresh in each Update, so digging during the announcement moves the marks at once. Update first
 * shows or hides the banner, then derives the drops from plan and grid, then tests the queen
 * against them. The order matters: the queen's mark and the hint text both read queenWarned_,
 * which depends on drops_. Mark objects are pooled and hidden rather than destroyed when the drops
 * become fewer or the announcement ends.
 */
#include "nest/wave_banner.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "ants/ant_item.h"
#include "ants/ant_manager.h"
#include "engine/runtime.h"
#include "frame/user_manager.h"
#include "nest/enemy_item.h"
#include "nest/enemy_manager.h"
#include "terrain/soil_manager.h"
#include "ui/language_manager.h"

namespace nest {

namespace {

constexpr float kMarkDepth = -3.6f;
// Cells are 96 units apart, so a centred strip leaves 8 units free on either side of its column.
constexpr float kStripWidth = 80;
// The same red as the arrow, but at alpha 70 of 255, so the cells stay visible through the strip.
constexpr engine::Color kStripColor{236, 64, 48, 70};
constexpr engine::Color kArrowColor{236, 64, 48, 255};
constexpr engine::Color kQueenMarkColor{255, 214, 72, 255};

const ants::AntItem* Queen() {
  const ants::AntManager* roster = ants::AntManager::Instance();
  return roster ? roster->Queen() : nullptr;
}

}  // namespace

// Keying the map by the final column merges enemies that are moved to the same place and yields
// the drops in ascending column order. Two entries that both resolve to column 4 become one drop
// with count 2.
std::vector<WaveDrop> WaveDrops(const std::vector<WaveEntry>& wave,
                                const terrain::SoilManager& grid) {
  std::map<int, WaveDrop> byColumn;
  for (const WaveEntry& entry : wave) {
    // A negative result means no open entry was found. The enemy is then counted at its drawn
    // column, and landingRow keeps its default of -1.
    const int open = EnemyEntryColumn(grid, entry.column);
    const int column = open >= 0 ? open : entry.column;
    WaveDrop& drop = byColumn[column];
    drop.column = column;
    ++drop.count;
    if (open < 0) continue;
    // The entry rule has already found row 0 open, so the walk tests the cell below and steps down
    // while that one is open. With rows 0 to 2 open and row 3 filled, it stops at 2; a null cell
    // ends it too.
    int row = 0;
    while (const terrain::SoilItem* below = grid.getSoil(column, row + 1)) {
      if (!terrain::SoilItem::IsOpen(below->state)) break;
      ++row;
    }
    drop.landingRow = row;
  }
  std::vector<WaveDrop> drops;
  for (const auto& [column, drop] : byColumn) drops.push_back(drop);
  return drops;
}

bool QueenInDropPath(const std::vector<WaveDrop>& drops, int x, int y) {
  for (const WaveDrop& drop : drops) {
    // A closed column has no drop path, so it cannot threaten the queen. For the others the
    // neighbouring columns count as well: a drop in column 5 covers columns 4 to 6.
    if (drop.landingRow < 0 || std::abs(x - drop.column) > 1) continue;
    // The range reaches one row beyond the path at both ends. With landingRow 2, a queen on rows
    // -1 to 3 is in the way.
    if (y >= -1 && y <= drop.landingRow + 1) return true;
  }
  return false;
}

void WaveBanner::Awake() {
  live_ = this;
}

// A closed column has landingRow -1, which is raised to 0 here, so the point returned is its top
// cell.
engine::Vec2 WaveBanner::LandingPoint(const WaveDrop& drop) {
  return terrain::CellPosition(drop.column, std::max(drop.landingRow, 0)).xy();
}

// Grows the pool until index i exists. The child names are a contract with ShowMarks, which finds
// the strip and the arrow by them; renaming one here alone would leave that part without updates.
engine::GameObject& WaveBanner::Mark(std::size_t i) {
  while (marks_.size() <= i) {
    engine::GameObject& mark = runtime().CreateObject("waveMark", markRoot.Get());
    engine::GameObject& strip = runtime().CreateObject("waveMarkStrip", &mark);
    // The pivot lies on the top edge, so a change of height in ShowMarks stretches the strip
    // downwards from the mark and leaves its top in place.
    strip.AddComponent<engine::FillRect>(engine::Vec2{kStripWidth, 96}, kStripColor).pivot = {0.5f,
                                                                                              1};
    engine::GameObject& arrow = runtime().CreateObject("waveMarkArrow", &mark);
    arrow.AddComponent<engine::SpriteRenderer>(collection, sprite, engine::Vec2{88, 88}).color =
        kArrowColor;
    engine::GameObject& count = runtime().CreateObject("waveMarkCount", &arrow);
    count.SetLocalPosition({0, 70, -0.1f});
    count.AddComponent<engine::Label>("", 40, engine::Vec2{120, 56}).color = kArrowColor;
    // Stays hidden until ShowMarks has placed and sized it.
    mark.SetActive(false);
    marks_.emplace_back(&mark);
  }
  return *marks_[i].Get();
}

void WaveBanner::ShowMarks(const std::vector<WaveDrop>& drops) {
  for (std::size_t i = 0; i < drops.size(); ++i) {
    const WaveDrop& drop = drops[i];
    engine::GameObject& mark = Mark(i);
    const engine::Vec3 top = terrain::CellPosition(drop.column, 0);
    // Half a cell above the centre of row 0, which is that cell's top edge. The offsets of strip
    // and arrow are measured from there.
    mark.SetLocalPosition({top.x, top.y + 48, kMarkDepth});
    // The strip runs down the open cells the enemies fall through; the arrow stands over the
    // cell they land on, so the mark shows in the usual view of the colony's floor.
    const int rows = drop.landingRow + 1;
    if (engine::GameObject* strip = mark.Find("waveMarkStrip")) {
      // A landingRow of 2 gives 3 rows and a strip 288 units long; a closed column gives 0 rows
      // and hides the strip.
      strip->SetActive(rows > 0);
      if (auto* fill = strip->GetComponent<engine::FillRect>())
        fill->size = {kStripWidth, static_cast<float>(rows) * 96};
    }
    if (engine::GameObject* arrow = mark.Find("waveMarkArrow")) {
      const float landing = static_cast<float>(std::max(drop.landingRow, 0)) * 96;
      // Minus 48 reaches the centre of row 0, minus landing the centre of the landing cell, and
      // plus 96 goes one cell up. For landingRow 2 that is -192 - 48 + 96 = -144.
      arrow->SetLocalPosition({0, -landing - 48 + 96, -0.2f});
      if (auto* count = arrow->GetComponentInChildren<engine::Label>())
        count->text = drop.count > 1 ? "x" + std::to_string(drop.count) : "";
    }
    if (!mark.activeSelf()) mark.SetActive(true);
  }
  // Pooled marks beyond the current drops are switched off. An empty list therefore hides them
  // all, which is how the marks vanish when the announcement ends.
  for (std::size_t i = drops.size(); i < marks_.size(); ++i)
    if (engine::GameObject* mark = marks_[i].Get(); mark && mark->activeSelf())
      mark->SetActive(false);
}

// The mark is created on the first warning and reused afterwards; before that, a call with false
// does nothing.
void WaveBanner::ShowQueenMark(bool shown) {
  engine::GameObject* mark = queenMark_.Get();
  if (!mark && shown) {
    mark = &runtime().CreateObject("waveQueenMark", markRoot.Get());
    auto& arrow =
        mark->AddComponent<engine::SpriteRenderer>(collection, sprite, engine::Vec2{88, 88});
    arrow.color = kQueenMarkColor;
    queenMark_ = mark;
  }
  if (!mark) return;
  // Moved only while shown, because queenPoint_ is not refreshed without a warning and may hold an
  // old position.
  if (shown) mark->SetLocalPosition({queenPoint_.x, queenPoint_.y + 110, kMarkDepth - 0.3f});
  if (mark->activeSelf() != shown) mark->SetActive(shown);
}

void WaveBanner::Update() {
  DayManager* day = DayManager::Instance();
  const bool up = day && day->waveAnnounced();
  if (engine::GameObject* shown = banner.Get(); shown && shown->activeSelf() != up)
    shown->SetActive(up);
  const terrain::SoilManager* grid = terrain::SoilManager::Instance();
  // Any missing condition gives an empty list, which also clears the marks and the queen's warning
  // below. Testing `up` first guarantees that day is not null when its plan is read.
  drops_ = up && grid && !day->wavePlan().empty() ? WaveDrops(day->wavePlan(), *grid)
                                                  : std::vector<WaveDrop>{};
  ShowMarks(drops_);
  const ants::AntItem* queen = drops_.empty() ? nullptr : Queen();
  queenWarned_ = queen && QueenInDropPath(drops_, queen->X, queen->Y);
  if (queenWarned_) queenPoint_ = queen->gameObject().WorldPosition();
  ShowQueenMark(queenWarned_);
  if (up) WriteTexts(*day);
}

void WaveBanner::WriteTexts(const DayManager& day) {
  const ui::LanguageManager* language = ui::LanguageManager::Instance();
  if (!language) return;
  const EnemyManager* enemies = EnemyManager::Instance();
  std::size_t left = 0;
  // The list can hold null slots, so its size would overstate the enemies left.
  if (enemies)
    for (const auto& enemy : enemies->enemys) left += enemy ? 1 : 0;
  const frame::UserManager* user = frame::UserManager::Instance();
  std::string count, hint;
  if (left > 0 && day.wavePlan().empty()) {
    // The day will start over: how many are left, and the arrows lead to them.
    count = language->Format("WAVE_REMAINING", left, day.lastDayTime());
    hint = language->GetText("WAVE_BLOCKED_FIND");
  } else if (day.wavePlan().empty()) {
    // The enemies were beaten during the banner: the wave comes, drawn at the day's end.
    count = language->Format("WAVE_COMING", user ? user->dayCount() : 0, day.lastDayTime());
    hint = language->GetText("WAVE_UNMARKED");
  } else {
    // The number announced is the size of the plan, so enemies that share a column are still
    // counted singly.
    count = language->Format("WAVE_COMING", day.wavePlan().size(), day.lastDayTime());
    // The queen's danger takes precedence over enemies still in the nest, so with both true the
    // hint is about her.
    hint = language->GetText(queenWarned_ ? "WAVE_QUEEN"
                             : left > 0   ? "WAVE_BLOCKED"
                                          : "WAVE_WHERE");
  }
  if (engine::Label* label = countText.Get()) label->text = count;
  if (engine::Label* label = hintText.Get()) label->text = hint;
}

}  // namespace nest
