/*
 * Turns the stored ant roster into a raid party and hands that party to a colony. Load fills the
 * roster from the store, SetLibraryItem builds one panel entry per kind from it, and the add and
 * remove handlers change the choice counters on those entries together with the running strength.
 * The roster itself stays untouched while the player chooses; StartAttack is what moves the chosen
 * records out of it and into the selected colony. ReturnAnts goes the other way after a won raid
 * and resets the choice.
 */
#include "map/map_ant_manager.h"

#include <string>

#include "ants/ant_manager.h"
#include "art/art.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frame/map_save_load_manager.h"
#include "map/map_enemy_manager.h"
#include "map/map_menu_manager.h"
#include "ui/ctrl_show_wng_msg.h"
#include "ui/language_manager.h"

namespace map {

namespace Ants = Assets::GameScript::Items::AntType;

namespace {

// A label that is unset or already destroyed is skipped, so a partly wired panel still works.
void SetText(const engine::Ref<engine::Label>& label, std::string text) {
  if (engine::Label* live = label.Get()) live->text = std::move(text);
}

// Builds a language key from the last two digits of the kind's number: kind 3 with "_NAME" gives
// "3_NAME".
std::string Key(AntTypeS type, const char* suffix) {
  return std::to_string(Ants::ToInt(type) % 100) + suffix;
}

}  // namespace

// The integer division picks the row before the conversion to float. Entry 4 is column 1, row 1: x
// = 189 - 520 = -331 and y = 240.35 - 167 = 73.35.
engine::Vec3 MapLibraryItemPosition(int n) {
  return {static_cast<float>((n % 3) * 189 - 520), 240.35f - static_cast<float>(n / 3) * 167.0f,
          -11};
}

void MapAntManager::Start() {
  addAntCount = 1;
  SetTotalDamage(0);
}

// Every change of strength goes through here, so that the label and the menu's comparison follow
// the stored value.
void MapAntManager::SetTotalDamage(float value) {
  _totalDamage = value;
  if (const ui::LanguageManager* language = ui::LanguageManager::Instance())
    SetText(attackDamageText, language->Format("HOME_ANT_DAMAGE", value));
  if (MapMenuManager* menu = MapMenuManager::Instance()) menu->CompareParty(value);
}

void MapAntManager::Awake() {
  if (CheckInstance())
    frame::MapSaveLoadManager::Join(*this, frame::PartOf(*this, frame::part::kMapParty));
}

bool MapAntManager::Load() {
  return Load(runtime().Store());
}

void MapAntManager::Save() {
  Save(runtime().Store());
}

bool MapAntManager::Load(const engine::KeyValueStore& store) {
  std::string reason;
  auto roster = Ants::ReadAntSerialList(store.GetString("antData"), "antData", &reason);
  if (!roster) {
    engine::Log::Warning("the map finds no readable roster under antData: " + reason);
    // A failed read drops the roster held so far as well, so the panel cannot offer ants from an
    // earlier load.
    antSerialPropertys.clear();
    return false;
  }
  antSerialPropertys = std::move(*roster);
  return true;
}

void MapAntManager::Save(engine::KeyValueStore& store) const {
  store.SetString("antData", Ants::WriteAntSerialList(antSerialPropertys));
}

int MapAntManager::GetAntCountByType(AntTypeS type) const {
  int count = 0;
  for (const AntSerialProperty& ant : antSerialPropertys)
    if (ant.TYPE == Ants::ToInt(type)) ++count;
  return count;
}

// Searches from the front, so roster order decides which ants of a kind leave first.
std::optional<AntSerialProperty> MapAntManager::PopAntByType(AntTypeS type) {
  for (auto it = antSerialPropertys.begin(); it != antSerialPropertys.end(); ++it)
    if (it->TYPE == Ants::ToInt(type)) {
      // Copied before the erase, which invalidates the iterator.
      AntSerialProperty taken = *it;
      antSerialPropertys.erase(it);
      return taken;
    }
  return std::nullopt;
}

std::unique_ptr<IAntType> MapAntManager::GetAntByAntType(AntTypeS type) {
  return ants::AntManager::GetAntByAntType(type);
}

// Rebuilds the panel from the roster, which discards the choices held by the old entries. The
// strength total is left alone here, so a caller that had ants chosen must reset it, as ReturnAnts
// does.
void MapAntManager::SetLibraryItem() {
  for (const auto& item : libraryItems)
    if (engine::GameObject* live = item.Get()) runtime().Destroy(*live);
  libraryItems.clear();
  const engine::GameObject* original = originalAntMapLibraryItem.Get();
  if (!original) {
    engine::Log::Error("MapAntManager has no entry template: the party panel stays empty");
  } else {
    // Counts entries placed, not kinds walked, so absent kinds leave no gap: with kinds 0 and 6
    // present and 3 absent, they take places 0 and 1.
    int n = 0;
    for (int i = 0; i < Ants::kAntTypeCount; ++i) {
      const auto type = static_cast<AntTypeS>(i * 3);
      const int count = GetAntCountByType(type);
      if (count <= 0) continue;
      engine::GameObject& copy = runtime().Instantiate(*original, libraryContent.Get());
      if (auto* sprite = copy.GetComponentInChildren<engine::SpriteRenderer>())
        sprite->index = Ants::ToInt(type) % 100;
      if (auto* item = copy.GetComponent<MapLibraryItem>()) {
        item->antType = Ants::ToInt(type);
        item->SetCount(count);
      }
      copy.SetLocalPosition(MapLibraryItemPosition(n));
      libraryItems.emplace_back(&copy);
      ++n;
    }
  }
  ChangeLibraryItem(AntTypeS::Quene);
}

// The kind set here is the one that PutAntExpedition and RemoveAntExpedition act on.
void MapAntManager::ChangeLibraryItem(AntTypeS type) {
  const ui::LanguageManager& language = ui::LanguageManager::Require();
  librayChoiceAnt = type;
  if (engine::SpriteRenderer* icon = libraryExplanationIcon.Get())
    icon->index = Ants::ToInt(type) % 100;
  SetText(libraryNameText, language.GetText(Key(type, "_NAME")));
  SetText(libraryExplanationText, language.GetText(Key(type, "_EXPLANATION")));
  const auto record = GetAntByAntType(type);
  SetText(moveAbilityText, language.Format("MOVE_SPEED", record->moveSpeed));
  SetText(attackAbilityText, language.Format("ATTACK_POWER", record->attackPower));
  SetText(workingAbilityText, language.Format("WORKING_ABILITY", record->workSpeed));
}

// Compares addresses, so `pressed` must be one of the three members itself; a copy of the
// reference would mark no button.
void MapAntManager::MarkStep(const engine::Ref<engine::SpriteRenderer>& pressed) {
  for (const auto* back : {&OneCountBack, &TwoCountBack, &ThreeCountBack})
    if (engine::SpriteRenderer* live = back->Get())
      live->index = back == &pressed ? art::ui_sprite::kButtonMarked : art::ui_sprite::kButtonPlain;
}

void MapAntManager::OneCount() {
  addAntCount = 1;
  MarkStep(OneCountBack);
}

void MapAntManager::TwoCount() {
  addAntCount = 5;
  MarkStep(TwoCountBack);
}

void MapAntManager::ThreeCount() {
  addAntCount = 10;
  MarkStep(ThreeCountBack);
}

// Null when the roster had no ant of the kind at the last rebuild, or when its entry has been
// destroyed.
MapLibraryItem* MapAntManager::EntryFor(AntTypeS type) const {
  for (const auto& entry : libraryItems)
    if (engine::GameObject* live = entry.Get())
      if (auto* item = live->GetComponent<MapLibraryItem>())
        if (item->antType == Ants::ToInt(type)) return item;
  return nullptr;
}

void MapAntManager::PutAntExpedition() {
  if (librayChoiceAnt == AntTypeS::Quene) {
    ui::ShowWarning(*this, "NO_EXPEDITITON_QUEEN");
    return;
  }
  // One record serves the whole step, since each ant of a kind adds the same strength: its move
  // speed plus its attack power.
  const auto record = GetAntByAntType(librayChoiceAnt);
  for (int i = 0; i < addAntCount; ++i) {
    MapLibraryItem* item = EntryFor(librayChoiceAnt);
    if (!item) continue;
    // Stops at the number owned. With 7 ants, 4 chosen and a step of 10, three are added and the
    // strength grows three times.
    if (item->choiceCount() >= item->count()) break;
    item->SetChoiceCount(item->choiceCount() + 1);
    SetTotalDamage(totalDamage() + record->moveSpeed + record->attackPower);
  }
}

void MapAntManager::RemoveAntExpedition() {
  const auto record = GetAntByAntType(librayChoiceAnt);
  for (int i = 0; i < addAntCount; ++i) {
    MapLibraryItem* item = EntryFor(librayChoiceAnt);
    if (!item) continue;
    // Stops at zero, so strength is taken off just for ants that were chosen: with 3 chosen and a
    // step of 5, three leave. The amount must mirror the one in PutAntExpedition, or the total
    // drifts away from the choice.
    if (item->choiceCount() == 0) break;
    item->SetChoiceCount(item->choiceCount() - 1);
    SetTotalDamage(totalDamage() - record->moveSpeed - record->attackPower);
  }
}

// Marks the colony as under attack, stamps the start time that the raid routines measure from, and
// moves the party over. Going home follows in every case, even when no colony is selected.
void MapAntManager::StartAttack() {
  if (MapEnemyManager* colonies = MapEnemyManager::Instance()) {
    EnemyCrops* crops = colonies->FindCrops(colonies->selectEnemyId);
    // A second tap that reaches the button before the nest opens (two fingers, a double click
    // in one frame) finds the colony under attack already: it takes no second party.
    if (crops && !crops->doAttack) {
      crops->doAttack = true;
      crops->attackTime = runtime().wallClock().NowUtcMillis();
      for (const auto& entry : libraryItems) {
        const engine::GameObject* live = entry.Get();
        const MapLibraryItem* item = live ? live->GetComponent<MapLibraryItem>() : nullptr;
        if (!item) continue;
        // Each pass takes one record out of the roster and gives it to the colony, so an ant is
        // never in both. A choice of 3 moves the first three records of that kind; if the roster
        // runs short, nothing is pushed for the rest. The colony list does not change here, so
        // `crops` stays valid.
        for (int i = 0; i < item->choiceCount(); ++i)
          if (auto ant = PopAntByType(static_cast<AntTypeS>(item->antType)))
            crops->attackAnts.push_back(*ant);
      }
    }
  }
  MapMenuManager::Require().GoHome();
}

void MapAntManager::ReturnAnts(const std::vector<AntSerialProperty>& survivors) {
  // Survivors go to the end of the roster, behind the ants that stayed.
  antSerialPropertys.insert(antSerialPropertys.end(), survivors.begin(), survivors.end());
  SetLibraryItem();
  // The rebuilt entries start unchosen, so the strength has to go back to zero with them.
  SetTotalDamage(0);
}

}  // namespace map
