/*
 * Settles a raid in one call, without waiting on game time, by comparing strengths and then
 * spending a damage budget blow by blow. The overload taking a random source only picks where the
 * blows come from and hands over to the two-argument one. The battle works directly on the
 * colony's own party list, so its hit points and size change as blows fall. The outcome is copied
 * into a result that can then be written to the labels.
 */
#include "map/raid.h"

#include "ants/ant_manager.h"
#include "engine/platform.h"
#include "ui/language_manager.h"

namespace map {

RaidResult FightRaid(EnemyCrops& crops, const std::function<int(int, int)>& draw,
                     engine::Random& random) {
  if (draw) return FightRaid(crops, draw);
  return FightRaid(crops, [&random](int lo, int hi) { return random.RandomInt(lo, hi); });
}

float PartyStrength(const std::vector<AntSerialProperty>& party) {
  float strength = 0;
  for (const AntSerialProperty& ant : party) {
    // Strength comes from the kind's figures, so an ant's remaining hit points do not count.
    const auto figures = ants::AntManager::GetAntByAntType(static_cast<ants::AntTypeS>(ant.TYPE));
    strength += figures->attackPower + figures->moveSpeed;
  }
  return strength;
}

RaidResult FightRaid(EnemyCrops& crops, const std::function<int(int, int)>& draw) {
  RaidResult result;
  std::vector<AntSerialProperty>& party = crops.attackAnts;
  result.sent = static_cast<std::int32_t>(party.size());
  bool won = false;
  // Equal strength is enough to fight; a weaker party loses before any blow is drawn.
  if (!(PartyStrength(party) < static_cast<float>(crops.attack))) {
    // With attack 100 the budget is 200: blows of 149 and 60 spend it, so the raid is won on the
    // second if ants or not remain.
    float budget = 2.0f * static_cast<float>(crops.attack);
    while (true) {
      const int blow = draw(0, kMaxBlow + 1);
      if (!party.empty()) {
        party.front().HP -= static_cast<float>(blow);
        // Damage beyond the first ant's hit points is not passed on to the next, though the whole
        // blow still counts against the budget.
        if (party.front().HP <= 0) party.erase(party.begin());
      }
      budget -= static_cast<float>(blow);
      // The win comes first: a blow that fells the last ant and spends the budget still wins.
      if (budget <= 0) {
        won = true;
        break;
      }
      if (party.empty()) break;
    }
  }
  result.success = won;
  if (won) {
    result.survivors = party;
    result.returned = static_cast<std::int32_t>(party.size());
    result.lost = result.sent - result.returned;
    result.food = crops.food;
    result.star = crops.star;
  } else {
    crops.doAttack = false;
    crops.attackAnts.clear();
    result.lost = result.sent;
  }
  return result;
}

void WriteRaidResult(const RaidResult& result, engine::Label* title, engine::Label* lost,
                     engine::Label* returned, engine::Label* food, engine::Label* star) {
  const ui::LanguageManager& language = ui::LanguageManager::Require();
  if (title) title->text = language.GetText(result.success ? "CROPS_SUCCESS" : "CROPS_FALE");
  if (lost) lost->text = language.Format("CROPS_LOSE_ANT", result.lost);
  if (returned) returned->text = language.Format("CROPS_RETURN_ANT", result.returned);
  if (food) food->text = language.Format("CROPS_GET_FOOD", result.food);
  if (star) star->text = language.Format("CROPS_GET_STAR", result.star);
}

}  // namespace map
