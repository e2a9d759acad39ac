#pragma once
// The map's raid party: the nest roster read from the store, one entry per kind present, the
// choice of how many of each kind go, the party's strength, and sending it.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ants/ant_type.h"
#include "engine/components.h"
#include "engine/object.h"
#include "engine/singleton_behaviour.h"
#include "map/enemy_crops.h"
#include "map/map_library_item.h"

namespace engine {
class KeyValueStore;
}

namespace map {

using Assets::GameScript::Items::AntType::AntTypeS;
using Assets::GameScript::Items::AntType::IAntType;

/// Where party entry n stands under its parent: three columns 189 apart, rows 167 apart.
engine::Vec3 MapLibraryItemPosition(int n);

/// The party manager (one live instance in the map).
class MapAntManager : public engine::SingletonBehaviour<MapAntManager> {
 public:
  /// The nest roster as stored under "antData".
  std::vector<AntSerialProperty> antSerialPropertys;
  /// Ants moved by one add or remove: 1, 5 or 10.
  std::int32_t addAntCount = 1;
  /// Parent of the entries, the entries in order, and their template (it carries a
  /// MapLibraryItem, a sprite and its count label).
  engine::Ref<engine::GameObject> libraryContent;
  std::vector<engine::Ref<engine::GameObject>> libraryItems;
  engine::Ref<engine::GameObject> originalAntMapLibraryItem;
  /// The kind in focus and its picture, name, explanation and figures.
  AntTypeS librayChoiceAnt = AntTypeS::Quene;
  engine::Ref<engine::SpriteRenderer> libraryExplanationIcon;
  engine::Ref<engine::Label> libraryNameText;
  engine::Ref<engine::Label> libraryExplanationText;
  engine::Ref<engine::Label> moveAbilityText;
  engine::Ref<engine::Label> attackAbilityText;
  engine::Ref<engine::Label> workingAbilityText;
  /// Backgrounds of the step buttons 1, 5 and 10.
  engine::Ref<engine::SpriteRenderer> OneCountBack;
  engine::Ref<engine::SpriteRenderer> TwoCountBack;
  engine::Ref<engine::SpriteRenderer> ThreeCountBack;
  /// The strength label, filled with "HOME_ANT_DAMAGE".
  engine::Ref<engine::Label> attackDamageText;

  /// Starts the scene with step 1 and strength 0.
  void Start() override;

  /// The chosen party's strength.
  float totalDamage() const { return _totalDamage; }
  /// Stores it and shows it through "HOME_ANT_DAMAGE".
  void SetTotalDamage(float value);

  /// Reads the roster from "antData" (an unreadable one is empty, logged).
  bool Load();
  /// Registration; the roster joins the map's save.
  void Awake() override;
  /// Writes the roster to "antData".
  void Save();
  bool Load(const engine::KeyValueStore& store);
  void Save(engine::KeyValueStore& store) const;

  /// Builds one entry per kind present, in kind order, all unchosen; the queen in focus.
  void SetLibraryItem();
  /// Puts a kind in focus: picture, name, explanation and figures.
  void ChangeLibraryItem(AntTypeS type);
  /// Step size 1, 5 or 10; the pressed button's background is marked.
  void OneCount();
  void TwoCount();
  void ThreeCount();
  /// Chooses up to a step of ants of the kind in focus (never the queen: a warning).
  void PutAntExpedition();
  /// Unchooses up to a step of ants of the kind in focus.
  void RemoveAntExpedition();
  /// Sends the chosen ants against the selected colony, then goes home.
  void StartAttack();

  /// How many roster records are of the kind.
  int GetAntCountByType(AntTypeS type) const;
  /// Takes the first record of the kind out of the roster; none when there is none.
  std::optional<AntSerialProperty> PopAntByType(AntTypeS type);
  /// A fresh record of the kind's figures (a worker's for a value that is no kind).
  static std::unique_ptr<IAntType> GetAntByAntType(AntTypeS type);
  /// Puts a raid's survivors back into the roster and rebuilds the entries.
  void ReturnAnts(const std::vector<AntSerialProperty>& survivors);

 private:
  MapLibraryItem* EntryFor(AntTypeS type) const;
  void MarkStep(const engine::Ref<engine::SpriteRenderer>& pressed);
  float _totalDamage = 0;
};

}  // namespace map
