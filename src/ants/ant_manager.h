#pragma once
// The colony's roster: the live ants, the selected ants, the discovered kinds and the id
// counter; making, finding and removing ants; saving and restoring them.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ants/ant_item.h"
#include "ants/ant_type.h"
#include "ants/choice_mode.h"
#include "ants/nest_targets.h"
#include "ants/roster_events.h"
#include "engine/components.h"
#include "engine/object.h"
#include "engine/singleton_behaviour.h"

namespace engine {
class KeyValueStore;
}

namespace ants {

/// Cell where every new ant is put.
inline constexpr int kNewAntX = 30;
inline constexpr int kNewAntY = 24;
/// Food prices of a worker and a soldier, shown on the price labels.
inline constexpr int kWorkerPrice = 50;
inline constexpr int kSoldierPrice = 60;

/// The kinds a new colony knows, in the order they are discovered.
inline constexpr AntTypeS kFoundingKinds[] = {
    AntTypeS::Quene,     AntTypeS::Worker, AntTypeS::Soldier, AntTypeS::WorkerUp,
    AntTypeS::SoldierUp, AntTypeS::White,  AntTypeS::Ninja};

/// The roster manager (one live instance in the nest).
class AntManager : public engine::SingletonBehaviour<AntManager> {
 public:
  /// Parent of every ant's object.
  engine::Ref<engine::GameObject> antRoot;
  /// The id the next new ant receives.
  std::int32_t antIdCount = 1;
  /// Price label of a worker.
  engine::Ref<engine::Label> workerPayText;
  /// Price label of a soldier.
  engine::Ref<engine::Label> soldierPayText;
  /// The template copied for every new ant; carries an AntItem.
  engine::Ref<engine::GameObject> originalAnt;
  /// The live ants, in the order they were added.
  std::vector<engine::Ref<AntItem>> ants;
  /// The selected ants, at most two, in the order of selection.
  std::vector<engine::Ref<AntItem>> choiceAnt;
  /// The kinds discovered so far, in the order of discovery.
  std::vector<AntTypeS> discoveryAnts;
  /// Where the roster's calls to the selection panel and the library go.
  std::shared_ptr<RosterEvents> events = std::make_shared<RosterEvents>();
  /// Where the ants find the nest's food items and enemies.
  std::shared_ptr<NestTargets> targets = std::make_shared<NestTargets>();
  /// Whether the player's taps pick ants; the nest attaches the command mode.
  std::shared_ptr<ChoiceMode> choiceMode = std::make_shared<ChoiceMode>();

  /// Registration; the roster joins the nest's save, with the queen's step out of the soil
  /// once the whole nest is loaded.
  void Awake() override;
  /// The founding step: the seven known kinds, one queen (id 1), the queen in the library.
  void Start() override;

  /// Adds a new ant of the kind on its birth cell (BirthCell) with the next id; a kind not yet
  /// known is discovered. Returns the ant (null when the template is missing or no cell can
  /// take a new ant: callers ask RoomForNewAnt before they spend anything).
  AntItem* AddAnt(AntTypeS antType);
  /// Where a new ant is born: cell (30, 24) when an ant can stand there, else the nearest
  /// walkable cell (the one rule of the nest) from which the queen's cell can be reached; with
  /// no queen, the nearest walkable cell. None when there is no such cell. Before the grid is
  /// laid out, (30, 24).
  std::optional<std::pair<int, int>> BirthCell() const;
  /// Whether a new ant has somewhere to be born; if not, says so ("BIRTH_NO_ROOM") and the
  /// caller changes nothing.
  bool RoomForNewAnt();
  /// Puts back a stored ant at its cell with its id, hit points and may-move flag; discovers
  /// nothing and leaves the id counter alone.
  AntItem* AddAnt(AntTypeS antType, int x, int y, int antIDNum, float hp, bool movePassivle);
  /// Takes an ant out of the colony: stops it, takes it out of the selection (a second selected
  /// ant moves up), out of the list, refreshes the prices and destroys its object.
  void RemoveAnt(AntItem& antItem);

  /// The first ant with the id, or null.
  AntItem* GetAntByID(int id) const;
  /// The queen (the first in roster order), or null once she has died.
  AntItem* Queen() const;
  /// The id for a new ant, from `antIdCount` (frame::TakeId: the lowest free one once the
  /// counter has reached the top of its range). An ant coming home whose id another ant has
  /// taken meanwhile is given one too.
  std::int32_t NextAntId();
  /// Every ant of the kind, in roster order.
  std::vector<AntItem*> GetAntByType(AntTypeS type) const;
  /// How many ants are of the kind.
  int GetAntCountByType(AntTypeS type) const;
  /// Whether the kind has been discovered.
  bool haveDiscovery(AntTypeS type) const;
  /// A new record of the kind's class; a value that names no kind gives a worker's record.
  static std::unique_ptr<IAntType> GetAntByAntType(AntTypeS antType);

  /// Records a selection whose choiceFlag the ant has set: ignored when two are selected;
  /// otherwise appended and shown in the first or second slot.
  void ChoiceAntPut(AntItem& antItem);
  /// Removes the selected ants from the colony, the second first.
  void ChoiceAntRemove();
  /// The roster's part of cancelling the first selection: if any ant is selected, the first
  /// one's choiceFlag is cleared and it leaves the selection (a second one becomes the first).
  /// Then the panel is told, in every case.
  void ChancelChoiceOne();
  /// The roster's part of cancelling the second selection: if two are selected, the second
  /// one's choiceFlag is cleared and it leaves the selection. Then the panel is told.
  void ChancelChoiceTwo();

  /// The last move command: the cell its walks end on and the walks it started (an ant that
  /// found no way, or stood there already, started none).
  struct MoveOrder {
    int serial = 0;  // counts the commands, so a watcher sees each new one
    int x = 0;
    int y = 0;
    std::vector<std::pair<engine::Ref<AntItem>, engine::RoutineHandle>> walkers;
  };
  MoveOrder moveOrder;

  /// Sends every selected ant, in order, to where a walk to cell (x, y) lands (the floor under
  /// a tap in the open air, SoilManager::LandingCell): unpinned, stopped, then walking. When no
  /// such cell exists or no selected ant can reach it, "MOVE_NO_WAY" is shown and nothing
  /// changes. The command is kept in `moveOrder`.
  void MoveQuen(int x, int y);
  /// Every ant standing in the cell, which has just been filled in, steps out to the nearest
  /// walkable cell, so that no ant is buried in the soil.
  void StepOutOf(const terrain::SoilItem& cell);
  /// Pins every selected ant.
  void FixedChoiceAnt();
  /// Unpins every selected ant.
  void FixedCancelChoiceAnt();
  /// Unpins every selected ant.
  void CancelChoiceAntAll();
  /// Removes the first worker in roster order; false when there is none.
  bool RemoveWorkerFirst();
  /// Removes the first soldier in roster order; false when there is none.
  bool RemoveSoldierFirst();

  /// Keeps an ant whose hit-point bar has just been shown among the hurt ones.
  void NoteHurt(AntItem& ant);
  /// The ants whose hit-point bar is shown, in roster order; lets go of the others. The bars'
  /// layout asks every frame, and a colony of thousands at full health costs it nothing.
  std::vector<AntItem*> HurtAnts();

  /// Writes "antData", "antIdCount" and "DiscoveryDate" to the runtime's store.
  void Save();
  /// Replaces the founded colony by the stored one. Returns false, changing nothing, when a key
  /// is missing or its text is no JSON list; a stored ant that cannot be restored (unknown kind,
  /// cell outside the grid, no hit points, a repeated id) is left out with a log line.
  bool Load();
  /// The same against a given store.
  void Save(engine::KeyValueStore& store) const;
  bool Load(const engine::KeyValueStore& store);
  /// The queen must stand on an open cell she can walk: one buried in soil steps out to the
  /// nearest such cell (logged). Run on a loaded nest, once the soil is restored.
  void FreeTheQueen();

 private:
  AntItem* MakeAnt();
  void RefreshPrices();
  bool RemoveFirstOfKind(AntTypeS type);
  std::vector<AntItem*> Selected() const;
  // Puts a made ant at the end of `ants`.
  void Enlist(AntItem& ant);

  std::vector<engine::Ref<AntItem>> hurt_;  // in the order they were hurt
  std::uint64_t nextRosterOrder_ = 1;
};

}  // namespace ants
