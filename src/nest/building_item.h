#pragma once
// One placed building: its kind, its cell, the aphid nest's payments, the trap's catch, the
// sting's strikes and its delete button.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "nest/building_type.h"

namespace nest {

using Assets::GameScript::Items::BuildingType::BuildingTypeS;
using Assets::GameScript::Items::BuildingType::IBuilding;

/// A building on its own object, copied from the building template.
class BuildingItem : public engine::Cloneable<BuildingItem> {
 public:
  /// Food an aphid nest pays at a time, and the game seconds it gathers before paying.
  static constexpr std::int32_t kAphidnestFood = 5;
  static constexpr float kAphidnestSeconds = 5;
  /// A trap holds the first enemy that steps into its cell this many game seconds, and is
  /// ready again this many after it lets go.
  static constexpr float kTrapHoldSeconds = 3;
  static constexpr float kTrapRearmSeconds = 10;
  /// A sting strikes every enemy in its cell and the eight around it for this many hit
  /// points, once every this many game seconds.
  static constexpr float kStingDamage = 10;
  static constexpr float kStingSeconds = 1;
  /// How long a sting's strike shows, in game seconds.
  static constexpr float kStrikeShowSeconds = 0.3f;
  /// Pictures of the buildings collection beyond the kinds: a sprung trap, the cage over the
  /// enemy it holds, and a sting's strike over its nine cells.
  static constexpr int kTrapSprungSprite = 6;
  static constexpr int kTrapCageSprite = 7;
  static constexpr int kStingStrikeSprite = 8;

  /// Template of the rising "+5".
  engine::Ref<engine::GameObject> originalText;
  /// Parent of the rising texts.
  engine::Ref<engine::GameObject> textRoot;
  /// The building's delete button, shown in dismantle mode.
  engine::Ref<engine::GameObject> DeleteBtn;
  /// The building's picture; shows its kind (and whether a trap is ready).
  engine::Ref<engine::SpriteRenderer> picture;
  /// What the building does, drawn over the enemies: a trap's cage over the enemy it holds, a
  /// sting's strike; hidden otherwise.
  engine::Ref<engine::SpriteRenderer> effect;
  /// The kind record (its own per building).
  std::shared_ptr<IBuilding> buildingType;
  /// The building's cell.
  std::int32_t X = 0;
  std::int32_t Y = 0;
  /// Unique id.
  std::int32_t id = 0;
  /// True from creation until the building is deleted.
  bool initFlag = true;
  /// Game time gathered since the last payment.
  float deltaTimeForIEnumerator = 0;

  /// Gathers the frame's game time; a trap or a sting acts on the enemies about it.
  void Update() override;
  /// Starts the aphid nest's payments and readies a trap's or a sting's picture and effect.
  void InitBuilding();
  /// A trap ready to catch (a loaded trap is ready).
  bool armed() const { return trapWait_ <= 0; }
  /// The enemy a trap holds now, 0 when none.
  std::int32_t heldEnemyId() const { return heldId_; }
  /// The aphid nest's routine: +5 food and a rising "+5" whenever 5 s of game time gathered.
  engine::Routine AphidnestAction();
  /// Shows and hides the delete button.
  void ShowDeleteBtn();
  void HiddenDeleteBtn();
  /// The delete button: takes the building out of the list and destroys it; nothing comes back.
  void DeleteBuilding();

 private:
  void Pay();
  void TrapTurn(float step);
  void StingTurn(float step);
  void RiseText(const std::string& text, engine::Vec3 at, engine::Color color);

  // The trap: game seconds until it is ready again, the enemy it holds and for how long yet,
  // and the enemies that stood in its cell last frame (only one stepping in is caught).
  float trapWait_ = 0;
  std::int32_t heldId_ = 0;
  float holdLeft_ = 0;
  std::vector<std::int32_t> inCell_;
  // The sting: game seconds until it can strike again, and how long its strike shows yet.
  float stingWait_ = 0;
  float strikeLeft_ = 0;
};

}  // namespace nest
