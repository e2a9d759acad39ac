/*
 * Adds what the nest currently tells the player to the dump: the coming wave, the news lines, the
 * edge arrows and the move flag. Each part is looked up by itself and its key is left out when its
 * component is absent, so one missing piece does not hide the others.
 */
#include "app/runner/game_hooks.h"
#include "engine/json.h"
#include "nest/day_manager.h"
#include "nest/edge_arrows.h"
#include "nest/move_flag.h"
#include "nest/nest_news.h"
#include "nest/wave_banner.h"

namespace app {

void DumpNestFeedback(engine::Runtime& runtime, engine::Json& dump) {
  if (const auto* day = runtime.FindObjectOfType<nest::DayManager>()) {
    engine::Json wave = engine::Json::object();
    // True only with a drawn plan. During the announcement of a day with an empty plan this is
    // false while "bannerUp" below is true.
    wave["announced"] = day->waveAnnounced() && !day->wavePlan().empty();
    engine::Json plan = engine::Json::array();
    for (const nest::WaveEntry& entry : day->wavePlan()) {
      engine::Json enemy = engine::Json::object();
      enemy["type"] = Assets::GameScript::Items::EnemyType::ToInt(entry.type);
      enemy["column"] = entry.column;
      plan.push_back(std::move(enemy));
    }
    wave["plan"] = std::move(plan);
    // The drops come from the banner, not from the plan; with no banner the list is still written,
    // but empty.
    engine::Json drops = engine::Json::array();
    if (const auto* banner = runtime.FindObjectOfType<nest::WaveBanner>())
      for (const nest::WaveDrop& drop : banner->drops()) {
        engine::Json mark = engine::Json::object();
        mark["column"] = drop.column;
        mark["count"] = drop.count;
        mark["landingRow"] = drop.landingRow;
        drops.push_back(std::move(mark));
      }
    wave["drops"] = std::move(drops);
    // The banner is up for the whole of the last ten seconds; it tells the drawn wave, or that
    // the day will start over.
    wave["bannerUp"] = day->waveAnnounced();
    // Absent, not false, when there is no banner to ask.
    if (const auto* banner = runtime.FindObjectOfType<nest::WaveBanner>())
      wave["queenWarned"] = banner->queenWarned();
    dump["wave"] = std::move(wave);
  }
  if (const auto* news = runtime.FindObjectOfType<nest::NestNews>()) {
    engine::Json lines = engine::Json::array();
    for (const std::string& line : news->Lines()) lines.push_back(line);
    dump["news"] = std::move(lines);
  }
  if (const auto* arrows = runtime.FindObjectOfType<nest::EdgeArrows>())
    dump["edgeArrows"] = arrows->ShownArrows().size();
  // The position is written even while the flag is hidden, so "shown" has to be read before "x"
  // and "y".
  if (const auto* flag = runtime.FindObjectOfType<nest::MoveFlag>()) {
    engine::Json shown = engine::Json::object();
    shown["shown"] = flag->shown();
    shown["x"] = flag->x();
    shown["y"] = flag->y();
    dump["moveFlag"] = std::move(shown);
  }
}

}  // namespace app
