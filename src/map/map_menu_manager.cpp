/*
 * Opens and closes the map's panels as the player goes from a touched colony to the party and then
 * the attack question, and weighs the party against the colony it would raid. The target is looked
 * up afresh by the selected id for each comparison, so a colony removed meanwhile simply gives no
 * target. Leaving for the nest goes through SaveMap, whose result decides between loading the
 * scene and telling the player of the failure.
 */
#include "map/map_menu_manager.h"

#include "art/palette.h"
#include "engine/kvstore.h"
#include "engine/scene_type.h"
#include "frame/map_save_load_manager.h"
#include "frame/save_hooks.h"
#include "map/map_ant_manager.h"
#include "map/map_enemy_manager.h"
#include "ui/language_manager.h"
#include "ui/ui_kit.h"

namespace map {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

void SetLook(const engine::Ref<engine::SpriteRenderer>& back, const ui::ButtonLook& look) {
  if (engine::SpriteRenderer* live = back.Get()) live->index = look.background;
}

// How many ants the party entries have chosen.
int ChosenAnts(const MapAntManager& party) {
  // Entries whose object is gone or carries no MapLibraryItem add nothing, so 0 also stands for a
  // panel without usable entries.
  int chosen = 0;
  for (const auto& entry : party.libraryItems)
    if (const engine::GameObject* live = entry.Get())
      if (const auto* item = live->GetComponent<MapLibraryItem>()) chosen += item->choiceCount();
  return chosen;
}

}  // namespace

// With a save manager the whole job is its own; otherwise colonies and roster write into the store
// first and a single flush follows, so that flush carries both.
engine::StoreFailure SaveMap(engine::Runtime& runtime) {
  if (frame::MapSaveLoadManager* saver = frame::MapSaveLoadManager::Instance())
    return saver->Save();
  if (MapEnemyManager* colonies = MapEnemyManager::Instance()) colonies->Save();
  if (MapAntManager* party = MapAntManager::Instance()) party->Save();
  if (runtime.Store().Flush()) return engine::StoreFailure::none;
  // A failed flush that left no recorded reason becomes `other`, since `none` would tell the
  // caller that the save succeeded.
  return runtime.Store().LastFailure() == engine::StoreFailure::none
             ? engine::StoreFailure::other
             : runtime.Store().LastFailure();
}

void MapMenuManager::ShowColony() {
  SetShown(enemyPanel, true);
  SetShown(homePanel, true);
  SetShown(attackBtn, true);
}

void MapMenuManager::ShowAnts() {
  SetShown(antsPanel, true);
  if (const MapAntManager* party = MapAntManager::Instance()) CompareParty(party->totalDamage());
}

std::optional<std::int32_t> MapMenuManager::TargetAttack() const {
  const MapEnemyManager* colonies = MapEnemyManager::Instance();
  if (!colonies) return std::nullopt;
  for (const EnemyCrops& crops : colonies->enemyCropsList)
    if (crops.cropsId == colonies->selectEnemyId) return crops.attack;
  return std::nullopt;
}

// Equal strength is enough: against an attack of 120, a party of 119.5 gets the warning ink and
// one of 120 the plain ink. Without a target the text is blank and the ink plain.
void MapMenuManager::CompareParty(float partyStrength) {
  const ui::LanguageManager* language = ui::LanguageManager::Instance();
  const std::optional<std::int32_t> target = TargetAttack();
  if (engine::Label* label = targetDamageText.Get()) {
    label->text = language && target ? language->Format("CROPS_POWER_MESSAGE", *target) : "";
  }
  // The raid is lost outright when the party is weaker than the colony's attack.
  const bool weaker = target && partyStrength < static_cast<float>(*target);
  if (engine::Label* label = attackDamageText.Get())
    label->color = weaker ? art::palette::kWarningInk : art::palette::kInk;
}

void MapMenuManager::CloseAnts() {
  SetShown(antsPanel, false);
}

void MapMenuManager::ShowAttackConfirm() {
  SetShown(attackConfirmPanel, true);
  const MapAntManager* party = MapAntManager::Instance();
  const float strength = party ? party->totalDamage() : 0.0f;
  const std::optional<std::int32_t> target = TargetAttack();
  const bool empty = !party || ChosenAnts(*party) == 0;
  // With no target only an empty party counts as lost, as there is nothing to compare the strength
  // with.
  const bool lost = empty || (target && strength < static_cast<float>(*target));
  // A party that will be lost is sent only on purpose: keeping it is the inviting answer.
  SetLook(attackYesBack, lost ? ui::QuietLook() : ui::MainLook());
  SetLook(attackNoBack, lost ? ui::MainLook() : ui::QuietLook());
  engine::Label* question = attackQuestionText.Get();
  const ui::LanguageManager* language = ui::LanguageManager::Instance();
  if (!question || !language) return;
  if (empty) {
    question->text = language->GetText("MAP_ATTACK_EMPTY");
  } else if (lost && target) {
    question->text = language->Format("MAP_ATTACK_WEAKER", strength, *target);
  } else {
    question->text = language->GetText("MAP_ATTACK_QUESTION");
  }
  question->color = lost ? art::palette::kWarningInk : art::palette::kInk;
}

void MapMenuManager::CloseAttackConfirm() {
  SetShown(attackConfirmPanel, false);
}

void MapMenuManager::GoHome() {
  // Set ahead of SaveMap so that the same save can carry it.
  runtime().Store().SetInt("StarMode", 1);
  // Home only once the map is saved: otherwise the nest would come back without the map's news.
  frame::AfterSave(
      *this, SaveMap(runtime()), [this] { runtime().LoadScene(engine::SceneType::MAIN); },
      [this](engine::StoreFailure why) { frame::TellSaveFailed(*this, why); });
}

}  // namespace map
