/*
 * Runs the nest's two building modes, placing and dismantling, and keeps the list of placed
 * buildings with its save. Placing lasts as long as its panel is active: StartPlacing opens the
 * panel and starts a routine that keeps the plan under the view, and BuildingFix checks stars and
 * cell, pays and closes the panel. Buildings from play and from the save both go through
 * AddBuilding, which takes a new id only when passed 0. Start must have filled the price table
 * before BuildingFix runs, and the soil grid must stand before Load.
 */
#include "nest/building_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ants/status_btn.h"
#include "art/palette.h"
#include "engine/json.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frame/id_counter.h"
#include "frame/load_checks.h"
#include "frame/saturated.h"
#include "frame/save_load_manager.h"
#include "frame/user_manager.h"
#include "terrain/soil_manager.h"
#include "ui/ctrl_show_wng_msg.h"
#include "ui/language_manager.h"

namespace nest {

namespace BT = Assets::GameScript::Items::BuildingType;
using terrain::SoilItem;

namespace {

constexpr engine::Color kOpenTint{255, 255, 255, 255};
constexpr engine::Color kClosedTint{255, 0, 0, 255};
// The plan's picture is see-through, so the cell it would stand on shows under it; over a cell
// that cannot take it the picture turns red with the frame.
constexpr engine::Color kOpenPictureTint{255, 255, 255, 190};
constexpr engine::Color kClosedPictureTint{255, 70, 60, 190};
constexpr engine::Color kBlockedHintInk{255, 150, 130, 255};

// The local position of cell (x, y) in the frame the cells share.
engine::Vec3 CellPosition(int x, int y, float z) {
  // Cell (30, 19) lies at the origin: 30 * 96 - 2880 = 0 and 1824 - 19 * 96 = 0. Rows count
  // downwards, so a larger y gives a lower position.
  return {static_cast<float>(x * 96 - 2880), static_cast<float>(1824 - y * 96), z};
}

SoilItem* Cell(int x, int y) {
  terrain::SoilManager* grid = terrain::SoilManager::Instance();
  return grid ? grid->getSoil(x, y) : nullptr;
}

}  // namespace

void BuildingManager::Start() {
  const std::pair<engine::Ref<engine::Label>*, std::int32_t> labels[] = {
      {&aphidNestCreatePayText, aphidnestPay},
      {&trapCreatePayText, trapPay},
      {&stingCreatePayText, stingPay}};
  for (const auto& [label, pay] : labels)
    if (engine::Label* text = label->Get())
      if (const ui::LanguageManager* language = ui::LanguageManager::Instance())
        text->text = language->Format("STAR_PAY", pay);
  buildingPays = {{BuildingTypeS::aphidnest, aphidnestPay},
                  {BuildingTypeS::trap, trapPay},
                  {BuildingTypeS::sting, stingPay}};
}

// The inverse of CellPosition, shifted by half a cell (48) so that a cell reaches equally far to
// each side of its position. A centre at (0, 0) gives 2928 / 96 = 30.5 and 1872 / 96 = 19.5, cut
// to cell (30, 19). Nothing here limits the result to the grid, so callers look the cell up first.
std::pair<int, int> BuildingManager::CellUnderView() const {
  engine::Vec3 centre = camera ? camera->localPosition() : engine::Vec3{};
  // Where the view's limits stopped a drag, the plan goes on sideways within the view, out to
  // the outermost columns.
  if (const terrain::SoilManager* grid = terrain::SoilManager::Instance())
    centre.x += grid->AimBeyondView();
  // Cut towards zero as the game always has; the cells are 96 square around their positions.
  return {static_cast<int>((centre.x + 48 + 2880) / 96.0f),
          static_cast<int>((1872 - centre.y) / 96.0f)};
}

bool BuildingManager::Placing() const {
  return buildingStatusPanel && buildingStatusPanel->activeInHierarchy();
}

// The panel and the kind are set before the routine starts, because its loop ends at once without
// an active panel and its first drawing already uses the kind.
void BuildingManager::StartPlacing(BuildingTypeS type) {
  DismantlingStatusCancle();
  if (engine::GameObject* panel = buildingStatusPanel.Get()) panel->SetActive(true);
  nowBuildItem = type;
  engine::StartRoutine(*this, ShowBlueprint());
}

// Hiding the panel ends the loop, after which the marker goes and the grid's aim is limited to the
// view again. FollowView runs guarded so that a failure in one frame does not skip these closing
// steps.
engine::Routine BuildingManager::ShowBlueprint() {
  if (engine::GameObject* marker = blueprintPlaceholder.Get()) marker->SetActive(true);
  if (terrain::SoilManager* grid = terrain::SoilManager::Instance())
    grid->SetAimPastViewLimits(true);
  // Placed at once, so the plan never shows the last kind or the last place; then every frame,
  // paused or not, so it is always drawn where Build would put it.
  engine::Guarded("blueprint", [this] { FollowView(); });
  while (Placing()) {
    co_await engine::NextFrame();
    engine::Guarded("blueprint", [this] { FollowView(); });
  }
  if (engine::GameObject* marker = blueprintPlaceholder.Get()) marker->SetActive(false);
  if (terrain::SoilManager* grid = terrain::SoilManager::Instance())
    grid->SetAimPastViewLimits(false);
}

bool BuildingManager::TakesBuilding(int x, int y) const {
  const terrain::SoilManager* grid = terrain::SoilManager::Instance();
  // The map is indexed only after getSoil has returned a cell for the same coordinates.
  const SoilItem* cell = grid ? grid->getSoil(x, y) : nullptr;
  // A building stands on the floor of a tunnel, where ants and enemies walk, never in open air,
  // and one to a cell: a second would take its stars and stand hidden under the first.
  if (!cell || cell->state != SoilItem::SoilState::diged || !grid->map[x][y]) return false;
  for (const auto& building : buildings)
    if (const BuildingItem* item = building.Get(); item && item->X == x && item->Y == y)
      return false;
  return true;
}

void BuildingManager::FollowView() {
  if (!Placing()) return;
  const auto [x, y] = CellUnderView();
  SoilItem* cell = Cell(x, y);
  engine::GameObject* marker = blueprintPlaceholder.Get();
  // Off the grid the marker keeps its last place and colours.
  if (!cell || !marker) return;
  marker->SetLocalPosition(CellPosition(x, y, kBlueprintDepth));
  const bool open = TakesBuilding(x, y);
  if (auto* sprite = marker->GetComponent<engine::SpriteRenderer>())
    sprite->color = open ? kOpenTint : kClosedTint;
  if (engine::SpriteRenderer* picture = blueprintPicture.Get()) {
    picture->index = BT::ToInt(nowBuildItem);
    picture->color = open ? kOpenPictureTint : kClosedPictureTint;
  }
  if (engine::Label* hint = blueprintHintText.Get())
    if (const ui::LanguageManager* language = ui::LanguageManager::Instance()) {
      hint->text = language->GetText(open ? "BUILDING_PLACE_HINT" : "BUILDING_PLACE_BLOCKED");
      hint->color = open ? art::palette::kCream : kBlockedHintInk;
    }
}

// Stars are checked before the cell, and either refusal returns with the panel still open and
// nothing paid, so the player can move the view and try again.
void BuildingManager::BuildingFix() {
  const auto price = buildingPays.find(nowBuildItem);
  const std::int32_t pay = price == buildingPays.end() ? 0 : price->second;
  frame::UserManager& user = frame::UserManager::Require();
  if (user.starCount() < pay) {
    ui::ShowWarning(*this, "NO_HAVE_STAR");
    return;
  }
  // The plan is drawn where the view is now, and the building goes where the plan is drawn.
  FollowView();
  const auto [x, y] = CellUnderView();
  if (!TakesBuilding(x, y)) {
    ui::ShowWarning(*this, "UNABLE_POSITION");
    return;
  }
  // The price is widened to 64 bits before its sign is turned, so the negation cannot overflow; 12
  // stars at a price of 5 leave 7.
  user.SetStarCount(frame::SaturatedAdd(user.starCount(), -static_cast<std::int64_t>(pay)));
  AddBuilding(nowBuildItem, x, y, 0);
  if (engine::GameObject* panel = buildingStatusPanel.Get()) panel->SetActive(false);
}

void BuildingManager::HideBlueprint() {
  if (engine::GameObject* panel = buildingStatusPanel.Get()) panel->SetActive(false);
}

void BuildingManager::DismantlingStatus() {
  HideBlueprint();
  if (engine::GameObject* panel = DismantingStatusPanel.Get()) panel->SetActive(true);
  for (const auto& building : buildings)
    if (BuildingItem* item = building.Get()) item->ShowDeleteBtn();
}

void BuildingManager::DismantlingStatusCancle() {
  if (engine::GameObject* panel = DismantingStatusPanel.Get()) panel->SetActive(false);
  for (const auto& building : buildings)
    if (BuildingItem* item = building.Get()) item->HiddenDeleteBtn();
}

// Returns null, with the list unchanged, when there is no template or it carries no BuildingItem.
// The cell is not checked here; BuildingFix and Load each do that beforehand.
BuildingItem* BuildingManager::AddBuilding(BuildingTypeS type, int x, int y, int id) {
  const engine::GameObject* original = originalBuilding.Get();
  if (!original) {
    engine::Log::Warning("no building template in this scene");
    return nullptr;
  }
  engine::GameObject& object = runtime().Instantiate(*original, buildingRoot.Get());
  auto* item = object.GetComponent<BuildingItem>();
  if (!item) {
    runtime().Destroy(object);
    return nullptr;
  }
  // InitBuilding reads the kind to start an aphid nest's payments or ready a trap's or sting's
  // effect, and does nothing without one, so the kind must be set first.
  item->buildingType = BT::MakeBuilding(type);
  item->X = x;
  item->Y = y;
  object.SetLocalPosition(CellPosition(x, y, 0));
  if (engine::SpriteRenderer* picture = item->picture.Get()) picture->index = BT::ToInt(type);
  item->InitBuilding();
  if (id == 0) {
    // The building joins the list only further down, so its own unset id is not among those passed
    // as in use.
    id = frame::TakeId(buildingIdCount, 1, [this] { return frame::IdsOf(buildings); });
  }
  item->id = id;
  buildings.emplace_back(item);
  // A building placed during dismantling can be taken down at once, like the others.
  if (DismantingStatusPanel && DismantingStatusPanel->activeSelf()) item->ShowDeleteBtn();
  return item;
}

// Entries match by the live object, so BuildingItem::DeleteBuilding calls this before destroying
// it. Only the list changes here.
void BuildingManager::RemoveBuilding(BuildingItem& building) {
  const BuildingItem* target = &building;
  buildings.erase(std::remove_if(buildings.begin(), buildings.end(),
                                 [target](const engine::Ref<BuildingItem>& entry) {
                                   return entry.Get() == target;
                                 }),
                  buildings.end());
}

BuildingItem* BuildingManager::GetBuildingByXY(int x, int y) const {
  for (const auto& building : buildings)
    if (BuildingItem* item = building.Get())
      if (item->X == x && item->Y == y) return item;
  return nullptr;
}

void BuildingManager::Awake() {
  if (CheckInstance())
    frame::SaveLoadManager::Join(*this, frame::PartOf(*this, frame::part::kBuildings));
}

void BuildingManager::Save() {
  Save(runtime().Store());
}

bool BuildingManager::Load() {
  return Load(runtime().Store());
}

// Id, cell and kind are all that is kept: a trap's waiting time and the time gathered by an aphid
// nest start from zero after a load. Entries that are gone or have no kind are left out.
void BuildingManager::Save(engine::KeyValueStore& store) const {
  engine::Json list = engine::Json::array();
  for (const auto& building : buildings) {
    const BuildingItem* item = building.Get();
    if (!item || !item->buildingType) continue;
    engine::Json record = engine::Json::object();
    record["ID"] = item->id;
    record["X"] = item->X;
    record["Y"] = item->Y;
    record["TYPE"] = BT::ToInt(item->buildingType->type);
    list.push_back(std::move(record));
  }
  store.SetString(kBuildingDataKey, engine::WriteJson(list));
  store.SetInt(kBuildingIdCountKey, buildingIdCount);
}

// List and counter must both be readable, or false is returned before anything is added. Buildings
// are appended without clearing the list, so it is expected to be empty on entry.
bool BuildingManager::Load(const engine::KeyValueStore& store) {
  const auto text = store.GetStringOpt(kBuildingDataKey);
  const auto idCount = store.GetInt(kBuildingIdCountKey);
  const auto list = text ? engine::ReadJson(*text) : std::nullopt;
  if (!list || !list->is_array() || !idCount) {
    engine::Log::Warning("the saved buildings cannot be read");
    return false;
  }
  std::int32_t highest = 0;
  for (const engine::Json& record : *list) {
    const auto id = engine::GetInt32(record, "ID");
    const auto x = engine::GetInt32(record, "X");
    const auto y = engine::GetInt32(record, "Y");
    const auto typeValue = engine::GetInt32(record, "TYPE");
    const auto type = typeValue ? BT::BuildingTypeFromInt(*typeValue) : std::nullopt;
    // An id of 0 would make AddBuilding take a new one, so just positive ids pass. A record that
    // fails is logged, noted and skipped while the rest still load.
    if (!id || !x || !y || !type || *id <= 0 || !Cell(*x, *y)) {
      engine::Log::Warning("a saved building cannot be restored: " + engine::WriteJson(record));
      frame::NoteNoticedChange("buildingData");
      continue;
    }
    AddBuilding(*type, *x, *y, *id);
    highest = std::max(highest, *id);
  }
  // Skipped records do not count towards `highest`: with ids 3 and 7 restored it is 7, passed
  // along so the stored counter can be weighed against the ids in use.
  buildingIdCount = frame::IdCounterAfterLoad(*idCount, highest, 1, kBuildingIdCountKey);
  return true;
}

}  // namespace nest
