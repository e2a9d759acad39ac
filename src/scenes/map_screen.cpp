#include "scenes/map_screen.h"

#include <algorithm>
#include <string>

#include "ants/choice_icon_animation.h"
#include "ants/library_scroll_view.h"
#include "art/ant_sprites.h"
#include "art/art.h"
#include "engine/components.h"
#include "map/enemy_crops_item.h"
#include "map/enemy_crops_manager.h"
#include "map/map_ant_manager.h"
#include "map/map_enemy_manager.h"
#include "map/map_library_item.h"
#include "map/map_menu_manager.h"
#include "ui/ui_kit.h"

namespace scenes {

using map::EnemyCropsItem;
using map::EnemyCropsManager;
using map::MapAntManager;
using map::MapEnemyManager;
using map::MapLibraryItem;
using map::MapMenuManager;

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using ui::AddButton;
using ui::AddCaption;
using ui::AddLabel;
using ui::Call;
using ui::palette::kCream;
using ui::palette::kInk;

// The meadow fills the band between the title and the colony panel; markers land inside it.
constexpr Vec3 kMeadowAt{0, 125, 40};
constexpr Vec2 kMeadowSize{700, 720};
constexpr Vec2 kMarkerSize{120, 100};
// The party's entries scroll in a window of three rows between the step buttons and the
// party's strength; rows are 167 apart, the first at 240.35 in the entries' own frame.
constexpr float kEntryRowPitch = 167;
constexpr float kEntryFirstRowY = 240.35f;
constexpr Vec2 kEntryWindow{600, kEntryRowPitch * 3};
constexpr float kEntryWindowTop = 170;  // in the party panel, under the step buttons

GameObject& AddSprite(GameObject& parent, const std::string& name, int collection, int index,
                      Vec2 size, Vec3 at, bool isTemplate = false) {
  engine::Runtime& runtime = parent.runtime();
  GameObject& object =
      isTemplate ? runtime.CreateTemplate(name, &parent) : runtime.CreateObject(name, &parent);
  object.SetLocalPosition(at);
  object.AddComponent<engine::SpriteRenderer>(collection, index, size);
  return object;
}

// The marker template: the mound, its touch, and the bobbing focus icon above it (hidden).
GameObject& MakeMarkerTemplate(engine::Runtime& runtime, GameObject& homes) {
  const int mapSprites = runtime.CollectionIndex(art::kMap);
  GameObject& marker = runtime.CreateTemplate("enemyHome", &homes);
  marker.AddComponent<engine::SpriteRenderer>(mapSprites, art::map_sprite::kEnemyNest, kMarkerSize);
  auto& item = marker.AddComponent<EnemyCropsItem>();
  marker.AddComponent<engine::Button>(
      "EnemyCropsItem.SelectEnemyCrops", Vec2{120, 110}, [](engine::Button& button) {
        if (auto* own = button.gameObject().GetComponent<EnemyCropsItem>()) own->SelectEnemyCrops();
      });
  GameObject& icon = AddSprite(marker, "focusIcon", runtime.CollectionIndex(art::kAnts),
                               art::ant_sprite::kChoice, {64, 64}, {0, 170, -1}, true);
  icon.AddComponent<ants::ChoiceIconAnimation>();
  icon.SetActive(false);
  item.focusIcon = &icon;
  return marker;
}

// A party entry: the kind's picture over its "chosen/total" label on a wooden tile; touching
// puts it in focus. The picture is the entry's own sprite, the one the party sets to the kind;
// the tile lies behind it.
GameObject& MakeEntryTemplate(engine::Runtime& runtime, GameObject& content,
                              ants::LibraryScrollView& view) {
  GameObject& entry = runtime.CreateTemplate("mapLibraryItem", &content);
  constexpr Vec2 kEntrySize{170, 150};
  constexpr float kPicture = 96;
  constexpr float kPictureRaise = 14;
  entry
      .AddComponent<engine::SpriteRenderer>(runtime.CollectionIndex(art::kAnts), 0,
                                            Vec2{kPicture, kPicture})
      .pivot = {0.5f, 0.5f - kPictureRaise / kPicture};
  auto& item = entry.AddComponent<MapLibraryItem>();
  // A press on an entry also drags the entries; only a press that stays put taps it.
  engine::Ref<ants::LibraryScrollView> window(&view);
  auto& button = entry.AddComponent<engine::Button>(
      "MapLibraryItem.LibraryItemClick", kEntrySize, [window](engine::Button& pressed) {
        if (window && !window->TakeTap()) return;
        if (auto* own = pressed.gameObject().GetComponent<MapLibraryItem>())
          own->LibraryItemClick();
      });
  button.onPress = [window](engine::TouchItem&, Vec2 p) {
    if (window) window->Press(p);
  };
  button.onDrag = [window](engine::TouchItem&, Vec2 p) {
    if (window) window->Drag(p);
  };
  button.onRelease = [window](engine::TouchItem&, Vec2 p) {
    if (window) window->Release(p);
  };
  GameObject& tile = runtime.CreateTemplate("tile", &entry);
  tile.SetLocalPosition({0, 0, 1});
  tile.AddComponent<engine::SpriteRenderer>(runtime.CollectionIndex(art::kUi),
                                            art::ui_sprite::kButtonPlain, kEntrySize)
      .slice = art::kButtonSlice;
  GameObject& count = runtime.CreateTemplate("countText", &entry);
  count.SetLocalPosition({0, -52, -1});
  item.countText = &count.AddComponent<engine::Label>("0/0", 28, Vec2{160, 40});
  item.countText->color = kCream;
  return entry;
}

void BuildPartyPanel(engine::Runtime& runtime, GameObject& canvas, MapAntManager& party,
                     MapMenuManager& menu) {
  const Vec2 size{700, 1120};
  // Down from the top edge far enough to leave the map's settings button free.
  GameObject& panel = ui::AddPanel(canvas, "antsPanel", size, {0, -44, -30}, "MAP_PARTY");
  ui::AddCloseButton(panel, size, "MapMenuManager.CloseAnts",
                     Call(menu, &MapMenuManager::CloseAnts));
  menu.antsPanel = &panel;

  // The kind in focus.
  party.libraryExplanationIcon =
      AddSprite(panel, "libraryExplanationIcon", runtime.CollectionIndex(art::kAnts), 0, {130, 130},
                {-250, 400, -1})
          .GetComponent<engine::SpriteRenderer>();
  party.libraryNameText = &AddLabel(panel, "libraryNameText", "", 34, {440, 50}, {80, 440, -1});
  party.libraryExplanationText =
      &AddLabel(panel, "libraryExplanationText", "", ui::kLeastTextSize, {440, 80}, {80, 385, -1});
  party.moveAbilityText = &AddLabel(panel, "moveAbilityText", "", 24, {200, 40}, {-220, 315, -1});
  party.attackAbilityText = &AddLabel(panel, "attackAbilityText", "", 24, {200, 40}, {0, 315, -1});
  party.workingAbilityText =
      &AddLabel(panel, "workingAbilityText", "", 24, {200, 40}, {220, 315, -1});

  // Step sizes, then remove and add.
  struct Step {
    const char* name;
    const char* binding;
    const char* text;
    void (MapAntManager::*operation)();
    engine::Ref<engine::SpriteRenderer> MapAntManager::*back;
    float x;
  };
  const Step steps[] = {
      {"OneCount", "MapAntManager.OneCount", "1", &MapAntManager::OneCount,
       &MapAntManager::OneCountBack, -250},
      {"TwoCount", "MapAntManager.TwoCount", "5", &MapAntManager::TwoCount,
       &MapAntManager::TwoCountBack, -150},
      {"ThreeCount", "MapAntManager.ThreeCount", "10", &MapAntManager::ThreeCount,
       &MapAntManager::ThreeCountBack, -50},
  };
  for (const Step& s : steps) {
    engine::Button& button = AddButton(panel, s.name, s.binding, {92, 92}, {s.x, 230, -1},
                                       ui::PlainLook(), Call(party, s.operation));
    party.*(s.back) = button.gameObject().GetComponent<engine::SpriteRenderer>();
    AddLabel(button.gameObject(), std::string(s.name) + "Text", s.text, 34, {90, 60}, {0, 0, -1},
             kCream);
  }
  engine::Button& remove =
      AddButton(panel, "RemoveAntExpedition", "MapAntManager.RemoveAntExpedition", {110, 92},
                {110, 230, -1}, ui::QuietLook(), Call(party, &MapAntManager::RemoveAntExpedition));
  AddLabel(remove.gameObject(), "RemoveAntExpeditionText", "-", 48, {100, 70}, {0, 0, -1}, kCream);
  engine::Button& add =
      AddButton(panel, "PutAntExpedition", "MapAntManager.PutAntExpedition", {110, 92},
                {240, 230, -1}, ui::MainLook(), Call(party, &MapAntManager::PutAntExpedition));
  AddLabel(add.gameObject(), "PutAntExpeditionText", "+", 48, {100, 70}, {0, 0, -1}, kCream);

  // The entries: three columns centred in their window, the first row at its top; a colony
  // of more than nine kinds scrolls them.
  GameObject& window = runtime.CreateObject("partyGrid", &panel);
  window.SetLocalPosition({0, kEntryWindowTop - kEntryWindow.y / 2, -1});
  auto& view = window.AddComponent<ants::LibraryScrollView>();
  view.size = kEntryWindow;
  view.top = kEntryWindow.y / 2 - kEntryRowPitch / 2 - kEntryFirstRowY;
  auto& drag = window.AddComponent<engine::TouchItem>(kEntryWindow);
  engine::Ref<ants::LibraryScrollView> viewRef(&view);
  drag.onPress = [viewRef](engine::TouchItem&, Vec2 p) {
    if (viewRef) viewRef->Press(p);
  };
  drag.onDrag = [viewRef](engine::TouchItem&, Vec2 p) {
    if (viewRef) viewRef->Drag(p);
  };
  GameObject& content = runtime.CreateObject("libraryContent", &window);
  content.SetLocalPosition({331, view.top, 0});
  view.content = &content;
  party.libraryContent = &content;
  party.originalAntMapLibraryItem = &MakeEntryTemplate(runtime, content, view);

  // The party's strength beside the target's, so that a party too weak to win shows it.
  party.attackDamageText =
      &AddLabel(panel, "attackDamageText", "", 30, {320, 56}, {-165, -410, -1}, kInk);
  menu.attackDamageText = party.attackDamageText;
  menu.targetDamageText =
      &AddLabel(panel, "targetDamageText", "", 30, {320, 56}, {165, -410, -1}, kInk);
  engine::Button& attack =
      AddButton(panel, "attackConfirmButton", "MapMenuManager.ShowAttackConfirm", {300, 100},
                {0, -495, -1}, ui::MainLook(), Call(menu, &MapMenuManager::ShowAttackConfirm));
  AddCaption(attack, "attackConfirmButtonText", "MAP_ATTACK", 36);

  // The question before the party leaves.
  const Vec2 askSize{560, 360};
  // Nearer than the party's entries (z -42 under the party panel), so they stay under the shade.
  GameObject& ask = ui::AddPanel(canvas, "attackConfirmPanel", askSize, {0, 0, -60}, "");
  // A question over a shaded map: the party cannot change while it is asked.
  GameObject& shade = runtime.CreateObject("attackConfirmShade", &ask);
  shade.SetLocalPosition({0, 0, 1});
  const Vec2 screen{engine::kCanvasWidth, engine::kCanvasHeight};
  shade.AddComponent<engine::FillRect>(screen, ui::palette::kShade);
  ui::BlockTouches(shade, screen);
  // A question, not a title: it has no close cross to keep clear of, and may take two lines.
  // Written each time it is asked (the warning to a weaker party is longer: the box takes
  // three lines of it).
  menu.attackQuestionText =
      &AddLabel(ask, "attackConfirmPanelTitle", "", 36, {askSize.x - 60, 170}, {0, 62, -1}, kInk);
  engine::Button& yes =
      AddButton(ask, "attackYes", "MapAntManager.StartAttack", {220, 100}, {-120, -90, -1},
                ui::MainLook(), Call(party, &MapAntManager::StartAttack));
  AddCaption(yes, "attackYesText", "EXIT_YES", 34);
  engine::Button& no =
      AddButton(ask, "attackNo", "MapMenuManager.CloseAttackConfirm", {220, 100}, {120, -90, -1},
                ui::QuietLook(), Call(menu, &MapMenuManager::CloseAttackConfirm));
  AddCaption(no, "attackNoText", "EXIT_NO", 34);
  menu.attackYesBack = yes.gameObject().GetComponent<engine::SpriteRenderer>();
  menu.attackNoBack = no.gameObject().GetComponent<engine::SpriteRenderer>();
  menu.attackConfirmPanel = &ask;
  ask.SetActive(false);
  panel.SetActive(false);
}

// The touched colony's figures, the way to the party and the way home.
void BuildColonyPanel(engine::Runtime& runtime, GameObject& canvas, MapMenuManager& menu) {
  const Vec2 size{700, 190};
  GameObject& panel = ui::AddUiSprite(canvas, "enemyPanel", art::ui_sprite::kPanel, size,
                                      {0, -345, -5}, art::kPanelSlice);
  panel.AddComponent<engine::PanelMarker>();
  ui::BlockTouches(panel, size);
  menu.damageText = &AddLabel(panel, "damageText", "", 30, {320, 50}, {-165, 40, -1});
  menu.distanceText = &AddLabel(panel, "distanceText", "", 30, {320, 50}, {165, 40, -1});
  menu.foodText = &AddLabel(panel, "foodText", "", 30, {320, 50}, {-165, -35, -1});
  menu.starText = &AddLabel(panel, "starText", "", 30, {320, 50}, {165, -35, -1});
  menu.enemyPanel = &panel;
  panel.SetActive(false);

  GameObject& home = runtime.CreateObject("homePanel", &canvas);
  home.SetLocalPosition({0, -490, -5});
  home.AddComponent<engine::PanelMarker>();
  engine::Button& attack =
      AddButton(home, "attackBtn", "MapMenuManager.ShowAnts", {320, 100}, {150, 0, -1},
                ui::MainLook(), Call(menu, &MapMenuManager::ShowAnts));
  AddCaption(attack, "attackBtnText", "MAP_PARTY", 34);
  menu.attackBtn = &attack.gameObject();
  menu.homePanel = &home;
  home.SetActive(false);

  engine::Button& goHome =
      AddButton(canvas, "goHomeButton", "MapMenuManager.GoHome", {300, 100}, {-190, -490, -4},
                ui::QuietLook(), Call(menu, &MapMenuManager::GoHome));
  AddCaption(goHome, "goHomeButtonText", "MAP_GO_HOME", 34);
}

}  // namespace

void BuildMap(engine::Runtime& runtime, engine::GameObject& canvas) {
  art::PaintAll(runtime);
  auto& colonies = runtime.CreateObject("MapEnemyManager").AddComponent<MapEnemyManager>();
  auto& party = runtime.CreateObject("MapAntManager").AddComponent<MapAntManager>();
  auto& menu = runtime.CreateObject("MapMenuManager").AddComponent<MapMenuManager>();

  const int mapSprites = runtime.CollectionIndex(art::kMap);
  GameObject& meadow =
      AddSprite(canvas, "meadow", mapSprites, art::map_sprite::kLandscape, kMeadowSize, kMeadowAt);
  // The player's own nest at the foot of the track.
  AddSprite(meadow, "homeNest", mapSprites, art::map_sprite::kHomeNest, kMarkerSize, {0, -300, -1});
  GameObject& homes = runtime.CreateObject("enemyHomes", &canvas);
  homes.SetLocalPosition({0, 0, -2});
  colonies.enemyHomes = &homes;
  colonies.originalEnemyHome = &MakeMarkerTemplate(runtime, homes);

  engine::Label& none = ui::AddLocalizedLabel(canvas, "noHaveCropsText", "MAP_NO_CROPS", 32,
                                              {600, 100}, {0, 125, -3}, kCream);
  none.gameObject().SetActive(false);
  menu.noHaveCropsText = &none.gameObject();

  // The raid timer and, in its place once the raid is settled, the outcome.
  colonies.cropsReturnTimeText =
      &AddLabel(canvas, "cropsReturnTimeText", "", 34, {600, 50}, {0, 495, -3}, kCream);
  colonies.cropsReturnTimeText->gameObject().SetActive(false);
  menu.resultCropsTitle = &AddLabel(canvas, "resultCropsTitle", "", 36, {600, 50}, {0, 495, -3});
  menu.resultCropsLoseAntText =
      &AddLabel(canvas, "resultCropsLoseAntText", "", 26, {300, 40}, {-160, 455, -3});
  menu.resultCropsReturnAntText =
      &AddLabel(canvas, "resultCropsReturnAntText", "", 26, {300, 40}, {160, 455, -3});
  menu.resultCropsGetFood =
      &AddLabel(canvas, "resultCropsGetFood", "", 26, {300, 40}, {-160, 420, -3});
  menu.resultCropsGetStar =
      &AddLabel(canvas, "resultCropsGetStar", "", 26, {300, 40}, {160, 420, -3});

  BuildColonyPanel(runtime, canvas, menu);
  BuildPartyPanel(runtime, canvas, party, menu);
}

namespace {

// The map's start step, run after the save manager's: markers first, then the entries.
class MapStartStep : public engine::Component {
 public:
  void Start() override {
    if (MapEnemyManager* colonies = MapEnemyManager::Instance()) colonies->StartDo();
    if (MapAntManager* party = MapAntManager::Instance()) {
      party->SetLibraryItem();
      // The window scrolls as far as the entries reach.
      if (GameObject* content = party->libraryContent.Get())
        if (GameObject* window = content->parent())
          if (auto* view = window->GetComponent<ants::LibraryScrollView>()) {
            const auto rows = static_cast<float>((party->libraryItems.size() + 2) / 3);
            view->range = std::max(0.0f, rows * kEntryRowPitch - view->size.y);
            view->Refresh();
          }
    }
  }
};

}  // namespace

void BuildMapStartStep(engine::Runtime& runtime) {
  runtime.CreateObject("MapStartStep").AddComponent<MapStartStep>();
}

void BuildNestColonyStatus(engine::Runtime& runtime, engine::GameObject& canvas) {
  art::PaintAll(runtime);
  auto& colonies = runtime.CreateObject("EnemyCropsManager").AddComponent<EnemyCropsManager>();
  // The colonies' box follows the day clock on the row of the speed buttons: the clock takes
  // x -356 to -196, the speed buttons begin at 76.
  const Vec2 size{256, 80};
  GameObject& box = ui::AddUiSprite(canvas, "cropStatus", art::ui_sprite::kBar, size,
                                    {-60, 484, -1}, art::kBarSlice);
  ui::BlockTouches(box, size);  // a tap on the box is not one on the cell under it
  AddSprite(box, "cropIcon", runtime.CollectionIndex(art::kMap), art::map_sprite::kEnemyNest,
            {64, 54}, {-88, 0, -1});
  colonies.cropCountText = &AddLabel(box, "cropCountText", "0", 32, {50, 60}, {-29, 0, -1}, kCream);
  colonies.cropCreateText =
      &AddLabel(box, "cropCreateText", "05:00", 32, {116, 60}, {62, 0, -1}, kCream);
  // The raid timer hangs under the row, right of the offer of more time.
  colonies.cropsReturnTimeText =
      &AddLabel(canvas, "cropsReturnTimeText", "", 28, {420, 50}, {130, 398, -1}, kCream);
  colonies.cropsReturnTimeText->gameObject().SetActive(false);
}

}  // namespace scenes
