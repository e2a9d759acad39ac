/*
 * Keeps the nest's ants in three lists: the roster in the order of joining, a selection of at most
 * two, and the hurt ones, thinned out whenever they are asked for. A new or restored ant is copied
 * from the template, given its record, cell and id, initialised, and only then listed. Removal
 * runs the other way: stopped, deselected, unlisted, destroyed last. Selection changes and
 * discoveries are passed on to the events object, and move commands are checked against the soil
 * grid before any ant is disturbed. List entries are references that can come up empty, so their
 * pointers are tested before use.
 */
#include "ants/ant_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log.h"
#include "engine/runtime.h"
#include "frame/id_counter.h"
#include "terrain/nearest_walkable.h"
#include "terrain/soil_manager.h"
#include "ui/ctrl_show_wng_msg.h"
#include "ui/language_manager.h"

namespace ants {

using Assets::GameScript::Items::AntType::MakeAntType;
using Assets::GameScript::Items::AntType::ToInt;

namespace {

// Erases the entry of `list` that names `ant`, by value: the caller's reference may be the
// very ant being erased.
void EraseAnt(std::vector<engine::Ref<AntItem>>& list, const AntItem& ant) {
  const auto it = std::find_if(list.begin(), list.end(),
                               [&](const engine::Ref<AntItem>& entry) { return entry == &ant; });
  // An ant that is not listed changes nothing. The erase keeps the order of the rest, which the
  // "first of its kind" lookups go by.
  if (it != list.end()) list.erase(it);
}

}  // namespace

void AntManager::Start() {
  // The kinds go in before the queen is added, so AddAnt finds hers already known and opens no
  // discovery panel at the founding.
  for (AntTypeS kind : kFoundingKinds) discoveryAnts.push_back(kind);
  AddAnt(AntTypeS::Quene);
  events->ChangeLibraryItem(AntTypeS::Quene);
}

AntItem* AntManager::MakeAnt() {
  const engine::GameObject* original = originalAnt.Get();
  if (!original) {
    engine::Log::Error("AntManager has no ant template: no ant is made");
    return nullptr;
  }
  engine::GameObject& copy = runtime().Instantiate(*original, antRoot.Get());
  copy.SetLocalPosition({0, 0, 0});
  copy.SetLocalRotation(0);
  AntItem* ant = copy.GetComponent<AntItem>();
  if (!ant) {
    engine::Log::Error("the ant template has no AntItem: no ant is made");
    // Without this the useless copy would stay behind under antRoot.
    runtime().Destroy(copy);
    return nullptr;
  }
  // Set before the ant is handed out, because InitAnt and SetHp set the hit points and the ant
  // reports to this roster when its bar shows.
  ant->homeRoster = this;
  return ant;
}

void AntManager::Enlist(AntItem& ant) {
  ant.rosterOrder = nextRosterOrder_++;
  ants.emplace_back(&ant);
}

// Appends without looking for a duplicate: hurtNoted tells that the ant is already held, and a
// second call while it is set would list the ant twice in HurtAnts.
void AntManager::NoteHurt(AntItem& ant) {
  ant.hurtNoted = true;
  hurt_.emplace_back(&ant);
}

std::vector<AntItem*> AntManager::HurtAnts() {
  std::vector<AntItem*> shown;
  // One pass both collects and prunes. An ant stays while its bar's background is active; one that
  // has healed has its flag cleared so that it can be noted again, and an empty reference is
  // simply dropped.
  std::erase_if(hurt_, [&shown](const engine::Ref<AntItem>& entry) {
    AntItem* ant = entry.Get();
    const engine::GameObject* back = ant ? ant->hpBackImg.Get() : nullptr;
    if (back && back->activeSelf()) {
      shown.push_back(ant);
      return false;
    }
    if (ant) ant->hurtNoted = false;
    return true;
  });
  // hurt_ is in the order of injury: ants with roster orders 7 and 3, hurt in that order, come out
  // as 3, 7.
  std::sort(shown.begin(), shown.end(),
            [](const AntItem* a, const AntItem* b) { return a->rosterOrder < b->rosterOrder; });
  return shown;
}

std::optional<std::pair<int, int>> AntManager::BirthCell() const {
  const std::pair<int, int> birth{kNewAntX, kNewAntY};
  const terrain::SoilManager* grid = terrain::SoilManager::Instance();
  if (!grid || !grid->isInit) return birth;
  if (grid->map[kNewAntX][kNewAntY]) return birth;
  const AntItem* queen = Queen();
  // Born where she can be reached, so that the new ant can ever join the colony.
  const terrain::WalkableMap among =
      queen ? terrain::WalkableReachedFrom(grid->map, queen->X, queen->Y) : grid->map;
  return terrain::NearestWalkable(among, kNewAntX, kNewAntY);
}

bool AntManager::RoomForNewAnt() {
  if (BirthCell()) return true;
  ui::ShowWarning(*this, "BIRTH_NO_ROOM");
  return false;
}

// The cell and the copy are secured first, so a failed birth discovers no kind and uses up no id.
AntItem* AntManager::AddAnt(AntTypeS antType) {
  const auto cell = BirthCell();
  if (!cell) {
    engine::Log::Warning("no cell can take a new ant: none is born");
    return nullptr;
  }
  AntItem* ant = MakeAnt();
  if (!ant) return nullptr;
  if (!haveDiscovery(antType)) {
    discoveryAnts.push_back(antType);
    events->ShowDiscoveryAntPanel(antType);
  }
  // The record must be in place before SetMovePassivle, which writes its flag, and before InitAnt,
  // which reads the kind. The id is taken before Enlist, so the ids in use are those of the other
  // ants.
  ant->antType = GetAntByAntType(antType);
  ant->X = cell->first;
  ant->Y = cell->second;
  ant->gameObject().SetLocalPosition(terrain::CellPosition(ant->X, ant->Y));
  ant->id = NextAntId();
  ant->SetMovePassivle(true);
  ant->InitAnt();
  Enlist(*ant);
  RefreshPrices();
  return ant;
}

std::int32_t AntManager::NextAntId() {
  // The ids in use are gathered only if TakeId calls the lambda.
  return frame::TakeId(antIdCount, 1, [this] { return frame::IdsOf(ants); });
}

AntItem* AntManager::AddAnt(AntTypeS antType, int x, int y, int antIDNum, float hp,
                            bool movePassivle) {
  AntItem* ant = MakeAnt();
  if (!ant) return nullptr;
  ant->antType = GetAntByAntType(antType);
  ant->X = x;
  ant->Y = y;
  ant->gameObject().SetLocalPosition(terrain::CellPosition(x, y));
  ant->id = antIDNum;
  ant->SetMovePassivle(movePassivle);
  ant->InitAnt();
  // Must follow InitAnt, which sets full hit points and would overwrite the stored value. The
  // value must be above 0: SetHp treats anything else as a death, here before the ant is even
  // listed.
  ant->SetHp(hp);
  Enlist(*ant);
  RefreshPrices();
  return ant;
}

void AntManager::RemoveAnt(AntItem& antItem) {
  // Stopping comes first, while the ant is still whole, so that an unfinished dig or fill job
  // returns to its queue.
  antItem.StopAction();
  // With A and B selected, removing A shifts B to the first slot and leaves one entry, so the
  // second test does not fire. hurt_ needs no care here, since HurtAnts drops entries whose ant is
  // gone.
  if (!choiceAnt.empty() && choiceAnt[0] == &antItem) ChancelChoiceOne();
  if (choiceAnt.size() >= 2 && choiceAnt[1] == &antItem) ChancelChoiceTwo();
  EraseAnt(ants, antItem);
  RefreshPrices();
  runtime().Destroy(antItem.gameObject());
}

AntItem* AntManager::GetAntByID(int id) const {
  for (const auto& entry : ants)
    if (AntItem* ant = entry.Get(); ant && ant->id == id) return ant;
  return nullptr;
}

AntItem* AntManager::Queen() const {
  for (const auto& entry : ants)
    if (AntItem* ant = entry.Get(); ant && ant->kind() == AntTypeS::Quene) return ant;
  return nullptr;
}

std::vector<AntItem*> AntManager::GetAntByType(AntTypeS type) const {
  std::vector<AntItem*> found;
  for (const auto& entry : ants)
    if (AntItem* ant = entry.Get(); ant && ant->kind() == type) found.push_back(ant);
  return found;
}

int AntManager::GetAntCountByType(AntTypeS type) const {
  return static_cast<int>(GetAntByType(type).size());
}

bool AntManager::haveDiscovery(AntTypeS type) const {
  return std::find(discoveryAnts.begin(), discoveryAnts.end(), type) != discoveryAnts.end();
}

std::unique_ptr<IAntType> AntManager::GetAntByAntType(AntTypeS antType) {
  return MakeAntType(antType);
}

void AntManager::ChoiceAntPut(AntItem& antItem) {
  if (choiceAnt.size() >= 2) return;
  choiceAnt.emplace_back(&antItem);
  if (choiceAnt.size() == 1)
    events->ChoiceOne(antItem.kind());
  else
    events->ChoiceTwo(antItem.kind());
}

void AntManager::ChoiceAntRemove() {
  // RemoveAnt also shortens choiceAnt, so after the second ant goes the size is 1 and the next
  // test removes the first one.
  if (choiceAnt.size() == 2)
    if (AntItem* second = choiceAnt[1].Get()) RemoveAnt(*second);
  if (choiceAnt.size() == 1)
    if (AntItem* first = choiceAnt[0].Get()) RemoveAnt(*first);
}

void AntManager::ChancelChoiceOne() {
  const bool hadSelection = !choiceAnt.empty();
  if (hadSelection) {
    // A copy of the reference, because the erase below overwrites or ends the entry it came from.
    const engine::Ref<AntItem> first = choiceAnt.front();
    choiceAnt.erase(choiceAnt.begin());
    if (AntItem* ant = first.Get()) ant->SetChoiceFlag(false);
  }
  events->OnChancelOne(hadSelection);
}

void AntManager::ChancelChoiceTwo() {
  const bool hadSecond = choiceAnt.size() >= 2;
  if (hadSecond) {
    const engine::Ref<AntItem> second = choiceAnt[1];
    choiceAnt.erase(choiceAnt.begin() + 1);
    if (AntItem* ant = second.Get()) ant->SetChoiceFlag(false);
  }
  events->OnChancelTwo(hadSecond);
}

// A snapshot of plain pointers: it stays unaffected when the selection changes, but must not be
// kept beyond the life of the ants.
std::vector<AntItem*> AntManager::Selected() const {
  std::vector<AntItem*> selected;
  for (const auto& entry : choiceAnt)
    if (AntItem* ant = entry.Get()) selected.push_back(ant);
  return selected;
}

void AntManager::MoveQuen(int x, int y) {
  const std::vector<AntItem*> selected = Selected();
  if (selected.empty()) return;
  const terrain::SoilManager* grid = terrain::SoilManager::Instance();
  terrain::SoilItem* target = grid ? grid->LandingCell(x, y) : nullptr;
  // One selected ant with a way is enough for the command to go ahead. Nothing has been touched up
  // to here, so a refusal leaves walks, pins and the previous order as they were.
  if (!target || std::none_of(selected.begin(), selected.end(),
                              [target](const AntItem* ant) { return ant->CanWalkTo(*target); })) {
    ui::ShowWarning(*this, "MOVE_NO_WAY");
    return;
  }
  MoveOrder order{moveOrder.serial + 1, target->X, target->Y, {}};
  for (AntItem* ant : selected) {
    ant->SetMovePassivle(true);
    // Leaves the ant idle, so that working, read after WorkMove, tells whether a walk really
    // began; an ant without a way stays out of walkers.
    ant->StopAction();
    ant->WorkMove(order.x, order.y);
    if (ant->working) order.walkers.emplace_back(ant, ant->wokingAction);
  }
  moveOrder = std::move(order);
}

void AntManager::StepOutOf(const terrain::SoilItem& cell) {
  const terrain::SoilManager* grid = terrain::SoilManager::Instance();
  if (!grid) return;
  // The ants are gathered before any of them moves, since StepOut changes the cell this search
  // compares. All of them get the same destination.
  std::vector<engine::Ref<AntItem>> buried;
  for (const auto& entry : ants)
    if (const AntItem* ant = entry.Get(); ant && ant->X == cell.X && ant->Y == cell.Y)
      buried.push_back(entry);
  if (buried.empty()) return;
  const auto nearest = terrain::NearestWalkable(grid->map, cell.X, cell.Y);
  terrain::SoilItem* to = nearest ? grid->getSoil(nearest->first, nearest->second) : nullptr;
  if (!to) return;
  for (const auto& entry : buried)
    if (AntItem* ant = entry.Get()) ant->StepOut(*to);
}

void AntManager::FixedChoiceAnt() {
  // A pinned ant in mid-walk still completes its step and halts on the next cell.
  for (AntItem* ant : Selected()) ant->SetMovePassivle(false);
}

void AntManager::FixedCancelChoiceAnt() {
  for (AntItem* ant : Selected()) ant->SetMovePassivle(true);
}

void AntManager::CancelChoiceAntAll() {
  for (AntItem* ant : Selected()) ant->SetMovePassivle(true);
}

bool AntManager::RemoveFirstOfKind(AntTypeS type) {
  for (const auto& entry : ants)
    if (AntItem* ant = entry.Get(); ant && ant->kind() == type) {
      // Leaving at once is required: RemoveAnt erases from ants, which invalidates this loop's
      // iterators.
      RemoveAnt(*ant);
      return true;
    }
  return false;
}

bool AntManager::RemoveWorkerFirst() {
  return RemoveFirstOfKind(AntTypeS::Worker);
}

bool AntManager::RemoveSoldierFirst() {
  return RemoveFirstOfKind(AntTypeS::Soldier);
}

// The prices are constants, so the text varies only with the language. Without a language manager
// the labels keep what they show, and a missing label is skipped.
void AntManager::RefreshPrices() {
  const ui::LanguageManager* language = ui::LanguageManager::Instance();
  if (!language) return;
  if (engine::Label* label = workerPayText.Get())
    label->text = language->Format("FOOD_X", kWorkerPrice);
  if (engine::Label* label = soldierPayText.Get())
    label->text = language->Format("FOOD_X", kSoldierPrice);
}

}  // namespace ants
