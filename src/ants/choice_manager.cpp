/*
 * Shows the two selected ants with what they would make, and turns two ants into one of the
 * recipe's kind. There are two ways in: CombinationAnt works on the roster's current selection,
 * while CombinationForDiscoveryCreate starts from a wanted kind and gathers the ingredients into
 * antForDiscoveryCreate. Both ask for room before touching an ant, add the new one through the
 * roster, note a first discovery, announce the combination and rebuild the library. The roster
 * holds the selection; the slots here are only pictures of it, redrawn in OnChancelOne and
 * OnChancelTwo.
 */
#include "ants/choice_manager.h"

#include "ants/ant_manager.h"
#include "ants/combination.h"
#include "ants/discovery_record.h"
#include "ants/library_manager.h"
#include "art/ant_sprites.h"
#include "engine/runtime.h"
#include "frame/goal_chain.h"
#include "ui/ctrl_show_wng_msg.h"

namespace ants {

using art::ant_sprite::kBlank;
using Assets::GameScript::Items::AntType::ToInt;

namespace {

void SetSprite(const engine::Ref<engine::SpriteRenderer>& icon, std::int32_t sprite) {
  if (engine::SpriteRenderer* live = icon.Get()) live->index = sprite;
}

// The selected ants that are still alive, in selection order.
std::vector<AntItem*> Selected() {
  std::vector<AntItem*> selected;
  if (const AntManager* roster = AntManager::Instance())
    for (const auto& entry : roster->choiceAnt)
      if (AntItem* ant = entry.Get()) selected.push_back(ant);
  return selected;
}

void RebuildLibrary() {
  if (LibraryManager* library = LibraryManager::Instance()) library->SetLibraryItem();
}

// A kind the colony did not know has just come out of two of its ants.
void NoteCombinedDiscovery(engine::Runtime& runtime, AntTypeS type) {
  if (engine::KeyValueStore* store = runtime.store()) {
    RecordCombinedDiscovery(*store, type);
    frame::NoteGoal(*store, frame::GoalId::discoverByCombining);
  }
}

}  // namespace

void ChoiceManager::Awake() {
  CheckInstance();
}

void ChoiceManager::ShowResult(std::int32_t sprite) {
  SetSprite(resultAntIcon, sprite);
}

void ChoiceManager::ChoiceOne(AntTypeS type) {
  SetSprite(choiceOneIcon, ToInt(type));
}

// The pair is judged from the roster's selection, not from the slots, so the roster must already
// hold both ants when this runs; otherwise the result comes out blank.
void ChoiceManager::ChoiceTwo(AntTypeS type) {
  SetSprite(choiceTwoIcon, ToInt(type));
  passibleCombination();
}

void ChoiceManager::ChancelOne() {
  // The roster drops the ant and then tells OnChancelOne, which redraws the slots.
  if (AntManager* roster = AntManager::Instance())
    roster->ChancelChoiceOne();
  else
    ShowResult(kBlank);
}

void ChoiceManager::ChancelTwo() {
  if (AntManager* roster = AntManager::Instance())
    roster->ChancelChoiceTwo();
  else
    ShowResult(kBlank);
}

void ChoiceManager::OnChancelOne(bool hadSelection) {
  if (hadSelection) {
    // The second slot's picture is read before that slot is blanked; the other way round both
    // slots would end up blank.
    const engine::SpriteRenderer* two = choiceTwoIcon.Get();
    SetSprite(choiceOneIcon, two ? two->index : kBlank);
    SetSprite(choiceTwoIcon, kBlank);
  }
  ShowResult(kBlank);
}

void ChoiceManager::OnChancelTwo(bool hadSecond) {
  if (hadSecond) SetSprite(choiceTwoIcon, kBlank);
  ShowResult(kBlank);
}

// Exactly two live ants are required, so for a recipe of two different kinds finding each kind
// once accounts for both ants. With a Soldier and a White selected, the first three recipes fail
// and the fourth, White with Soldier, gives Ninja in whichever order they were picked.
std::int32_t ChoiceManager::passibleCombination() {
  if (Selected().size() == 2) {
    for (const Recipe& recipe : kRecipes) {
      const bool match = recipe.IsDouble() ? haveTwoAnt(recipe.first)
                                           : haveAnt(recipe.first) && haveAnt(recipe.second);
      if (match) {
        ShowResult(ToInt(recipe.result));
        return ToInt(recipe.result);
      }
    }
  }
  ShowResult(kBlank);
  return -1;
}

bool ChoiceManager::haveAnt(AntTypeS type) const {
  for (const AntItem* ant : Selected())
    if (ant->kind() == type) return true;
  return false;
}

bool ChoiceManager::haveTwoAnt(AntTypeS type) const {
  const std::vector<AntItem*> selected = Selected();
  return selected.size() == 2 && selected[0]->kind() == type && selected[1]->kind() == type;
}

// Takes the front ant each time, so two calls for one kind would append the same ant twice;
// recipes with a doubled kind go through haveTwoAntNonChoice instead.
bool ChoiceManager::haveAntNonChoice(AntTypeS type) {
  const std::vector<AntItem*> found = AntManager::Require().GetAntByType(type);
  if (found.empty()) return false;
  antForDiscoveryCreate.emplace_back(found.front());
  return true;
}

bool ChoiceManager::haveTwoAntNonChoice(AntTypeS type) {
  int found = 0;
  for (AntItem* ant : AntManager::Require().GetAntByType(type)) {
    antForDiscoveryCreate.emplace_back(ant);
    if (++found == 2) return true;
  }
  return false;
}

// A failed search can leave one ingredient in the list: for Ninja with a White but no Soldier, the
// White stays and -1 is returned. The clear at the start keeps such leftovers out of the next
// search.
std::int32_t ChoiceManager::DiscoveryAntCombination(AntTypeS type) {
  antForDiscoveryCreate.clear();
  const Recipe* recipe = RecipeFor(type);
  if (!recipe) return -1;
  const bool found = recipe->IsDouble()
                         ? haveTwoAntNonChoice(recipe->first)
                         : haveAntNonChoice(recipe->first) && haveAntNonChoice(recipe->second);
  return found ? ToInt(type) : -1;
}

void ChoiceManager::CombinationForDiscoveryCreate(AntTypeS type) {
  if (DiscoveryAntCombination(type) == -1 || antForDiscoveryCreate.size() < 2) {
    ui::ShowWarning(*this, "NO_ANT_FOR_DISCOVERY_CREATE");
    return;
  }
  AntManager& roster = AntManager::Require();
  if (!roster.RoomForNewAnt()) return;  // both ants stay
  // Taken out of the list first: a removal runs the roster's calls back into this manager.
  const engine::Ref<AntItem> first = antForDiscoveryCreate[0];
  const engine::Ref<AntItem> second = antForDiscoveryCreate[1];
  // Places and kinds are read while both ants still exist, because the announcement needs them
  // after the removal.
  const engine::Vec2 fromA = first ? first->gameObject().WorldPosition() : engine::Vec2{};
  const engine::Vec2 fromB = second ? second->gameObject().WorldPosition() : engine::Vec2{};
  const AntTypeS kindA = first ? first->kind() : type, kindB = second ? second->kind() : type;
  if (AntItem* ant = first.Get()) roster.RemoveAnt(*ant);
  if (AntItem* ant = second.Get()) roster.RemoveAnt(*ant);
  // Asked before AddAnt, which makes the kind known; asked later, a first discovery would go
  // unnoticed.
  const bool known = roster.haveDiscovery(type);
  if (const AntItem* made = roster.AddAnt(type)) {
    if (!known) NoteCombinedDiscovery(runtime(), type);
    frame::NoteGoal(runtime(), frame::GoalId::combineAnts);
    roster.events->AntsCombined(made->id, kindA, fromA, kindB, fromB);
  }
  RebuildLibrary();
  antForDiscoveryCreate.clear();
}

void ChoiceManager::CombinationAnt() {
  const std::int32_t result = passibleCombination();
  if (result == -1) return;
  AntManager& roster = AntManager::Require();
  if (!roster.RoomForNewAnt()) return;  // both ants stay, still selected
  engine::Vec2 from[2];
  AntTypeS kinds[2] = {AntTypeS::Worker, AntTypeS::Worker};
  for (std::size_t i = 0; i < 2 && i < roster.choiceAnt.size(); ++i)
    if (const AntItem* ant = roster.choiceAnt[i].Get()) {
      from[i] = ant->gameObject().WorldPosition();
      kinds[i] = ant->kind();
    }
  const auto type = static_cast<AntTypeS>(result);
  const bool known = roster.haveDiscovery(type);
  const AntItem* made = roster.AddAnt(type);
  const int madeId = made ? made->id : 0;
  if (made && !known) NoteCombinedDiscovery(runtime(), type);
  if (made) frame::NoteGoal(runtime(), frame::GoalId::combineAnts);
  roster.ChoiceAntRemove();
  if (madeId != 0) roster.events->AntsCombined(madeId, kinds[0], from[0], kinds[1], from[1]);
  // One call drops the first selection and moves the second up into its place, so it takes two to
  // go through both.
  ChancelOne();
  ChancelOne();
  RebuildLibrary();
}

}  // namespace ants
