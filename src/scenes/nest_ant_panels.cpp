/*
 * Builds the nest's ant panels: the selection slots, the breeding buttons, and the library with
 * its grid, detail page and discovery box. The builders create the widgets in code, store
 * references to them in the ants components and bind each button to a method of those components,
 * which act on the widgets afterwards. The library's window and its entries share one scroll view,
 * so a press on either drags the grid. BuildLibraryPanel creates its manager before the parts that
 * fill in its fields. TapLibraryEntry then works the finished library through those same fields
 * and touch handlers.
 */
#include "scenes/nest_ant_panels.h"

#include "ants/ant_manager.h"
#include "ants/childbirth_btn.h"
#include "ants/choice_manager.h"
#include "ants/library_item.h"
#include "ants/library_manager.h"
#include "ants/library_scroll_view.h"
#include "art/ant_sprites.h"
#include "art/art.h"
#include "ui/ui_kit.h"

namespace scenes {

using ants::LibraryItem;
using ants::LibraryScrollView;

using ants::ChildbirthBtn;
using ants::ChoiceManager;
using ants::LibraryManager;
using Assets::GameScript::Items::AntType::AntTypeS;

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using ui::palette::kCream;
using ui::palette::kInk;

// The grid: three columns 189 apart and rows 167 apart, three rows in view at a time, under the
// discovered count at the top of the library's content area.
constexpr Vec2 kEntrySize{176, 156};
// Entries are 156 high, so a pitch of 167 leaves 11 between rows. Three columns 189 apart reach
// 189 + 88 = 277 either side of the centre line, inside the window's half width of 300.
constexpr float kRowPitch = 167;
constexpr int kRowsInView = 3;
// Sets how far the grid scrolls, whatever the number of entries: ten rows of three hold 30 kinds.
// More kinds than that need a larger value here, or the last rows stay out of reach.
constexpr int kRows = 10;
constexpr Vec2 kGridWindow{600, kRowPitch* kRowsInView};
constexpr float kCountHeight = 36;
// The layout runs down from this edge: 36 for the count, then the 501 high window directly under
// it. The two together need a content area at least 537 high.
constexpr float kContentTopY = kMenuContentCentre.y + kMenuContentSize.y / 2;
constexpr Vec3 kCountAt{0, kContentTopY - kCountHeight / 2, -1};
constexpr Vec3 kGridAt{0, kContentTopY - kCountHeight - kGridWindow.y / 2, -1};
// Where the grid's parent sits in the window: the entries' own positions put the middle column
// at x -331 and the first row at y 240.35; these bring them to the window's centre line and
// its top row.
constexpr float kContentX = 331;
// With a window 501 high this is 250.5 - 83.5 - 240.35 = -73.35. The first row then lands at
// 240.35 - 73.35 = 167, and half a pitch above that is 250.5, the window's top edge.
constexpr float kContentTop = kGridWindow.y / 2 - kRowPitch / 2 - 240.35f;

// The ant pictures leave a margin around the body, so they are drawn a little larger than
// the frame they sit in.
constexpr float kPictureOverFrame = 1.1f;

// Gives the panel a marker for the automation dump, unless the scene gave it one.
void MarkPanel(GameObject& panel) {
  // The check keeps a panel at one marker even when the scene has already added its own.
  if (!panel.GetComponent<engine::PanelMarker>()) panel.AddComponent<engine::PanelMarker>();
}

// Adds a square picture from the ant collection, `index` being the sprite's place in it. Painting
// comes before the collection lookup, so a builder that does not paint for itself, such as
// BuildChoiceSlots, can still use this. PaintAll therefore has to bear being called again for each
// picture.
engine::SpriteRenderer& AddAntSprite(GameObject& parent, const std::string& name, int index,
                                     float size, Vec3 at) {
  engine::Runtime& runtime = parent.runtime();
  art::PaintAll(runtime);
  GameObject& object = runtime.CreateObject(name, &parent);
  object.SetLocalPosition(at);
  return object.AddComponent<engine::SpriteRenderer>(runtime.CollectionIndex(art::kAnts), index,
                                                     Vec2{size, size});
}

// A framed picture of an ant kind: the frame behind, the ant in it.
engine::SpriteRenderer& AddAntFrame(GameObject& parent, const std::string& name, int index,
                                    float frame, Vec3 at, int frameSprite = art::ui_sprite::kBar) {
  // The slice has to suit the sprite's border: kBar takes its own and any other sprite gets the
  // panel's. A frame sprite with a different border needs another case here.
  ui::AddUiSprite(parent, name + "Frame", frameSprite, {frame, frame}, at,
                  frameSprite == art::ui_sprite::kBar ? art::kBarSlice : art::kPanelSlice);
  // The ant is a sibling of its frame, one step nearer, not its child. Hiding or moving the
  // returned sprite's object leaves the frame where it is.
  return AddAntSprite(parent, name, index, frame * kPictureOverFrame, {at.x, at.y, at.z - 1});
}

// Makes a label with no text yet, for a manager to write into through the reference its caller
// stores. Alignment is set afterwards because AddLabel is not given one here.
engine::Label& AddTextLabel(GameObject& parent, const std::string& name, float fontSize, Vec2 box,
                            Vec3 at, engine::TextAlign align = engine::TextAlign::Center,
                            engine::Color color = kInk) {
  engine::Label& label = ui::AddLabel(parent, name, "", fontSize, box, at, color);
  label.align = align;
  return label;
}

}  // namespace

// --- the selection panel ----------------------------------------------------------------------

ChoiceManager& BuildChoiceSlots(engine::Runtime& runtime, GameObject& selectionPanel) {
  MarkPanel(selectionPanel);
  GameObject& managerObject = runtime.CreateObject("ChoiceManager");
  auto& manager = managerObject.AddComponent<ChoiceManager>();
  // The manager has an object of its own outside the panel, so switching the panel off does not
  // switch the manager off with it.
  manager.choicePanel = &selectionPanel;

  // From the left: slot, plus, slot, equals, result, combine; each slot drops its ant when
  // tapped.
  const float slot = 92;
  // The offsets below count from the left edge of the slot area. Slots 92 wide centred on 56, 178
  // and 300 cover 10 to 102, 132 to 224 and 254 to 346; the two signs, 30 wide, fill the gaps
  // exactly. The combine button covers 354 to 494. Changing one width means moving what stands to
  // its right.
  const float x0 = kChoiceSlotsCentre.x - kChoiceSlotsSize.x / 2;
  const auto at = [x0](float x) { return Vec3{x0 + x, 0, -1}; };
  engine::Button& one =
      ui::AddButton(selectionPanel, "choiceOneSlot", "ChoiceManager.ChancelOne", {slot, slot},
                    at(56), ui::PlainLook(), ui::Call(manager, &ChoiceManager::ChancelOne));
  engine::Button& two =
      ui::AddButton(selectionPanel, "choiceTwoSlot", "ChoiceManager.ChancelTwo", {slot, slot},
                    at(178), ui::PlainLook(), ui::Call(manager, &ChoiceManager::ChancelTwo));
  // Each icon is a child of its slot's button, so it is placed from the button's centre. Both
  // start on the blank sprite, which shows the slots as empty before an ant is chosen.
  manager.choiceOneIcon = &AddAntSprite(one.gameObject(), "choiceOneIcon", art::ant_sprite::kBlank,
                                        slot * kPictureOverFrame, {0, 0, -1});
  manager.choiceTwoIcon = &AddAntSprite(two.gameObject(), "choiceTwoIcon", art::ant_sprite::kBlank,
                                        slot * kPictureOverFrame, {0, 0, -1});
  ui::AddLabel(selectionPanel, "choicePlus", "+", 40, {30, 60}, at(117), kCream);
  ui::AddLabel(selectionPanel, "choiceEquals", "=", 40, {30, 60}, at(239), kCream);
  // The result has a frame instead of a button, so it takes no tap of its own here.
  manager.resultAntIcon = &AddAntFrame(selectionPanel, "resultAntIcon", art::ant_sprite::kBlank,
                                       slot, at(300), art::ui_sprite::kPanel);

  engine::Button& combine =
      ui::AddButton(selectionPanel, "combineButton", "ChoiceManager.CombinationAnt", {140, slot},
                    at(424), ui::MainLook(), ui::Call(manager, &ChoiceManager::CombinationAnt));
  ui::AddCaption(combine, "combineText", "CHOICE_COMBINE", 24);
  return manager;
}

// --- the breeding panel -----------------------------------------------------------------------

namespace {

// A breeding button across the panel: the kind's picture, its name and its price label
// (returned).
engine::Label& AddBreedButton(GameObject& panel, const std::string& name, const char* binding,
                              float y, AntTypeS kind, const char* captionKey,
                              const std::string& priceName, std::function<void()> onClick) {
  // Across the button's half width of 300, the picture covers -280 to -130, the name -110 to 120
  // and the price 120 to 280. A wider name box would run into the price.
  const Vec2 size{600, 180};
  engine::Button& button = ui::AddButton(panel, name, binding, size, {kMenuContentCentre.x, y, -1},
                                         ui::MainLook(), std::move(onClick));
  GameObject& face = button.gameObject();
  // The kind's number serves directly as the sprite index, so the ant collection has to keep its
  // pictures in the order of the kinds' numbers.
  AddAntSprite(face, name + "Icon", Assets::GameScript::Items::AntType::ToInt(kind), 150,
               {-205, 4, -1});
  engine::Label& caption =
      ui::AddLocalizedLabel(face, name + "Text", captionKey, 36, {230, 60}, {5, 4, -1}, kCream);
  caption.align = engine::TextAlign::Left;
  return AddTextLabel(face, priceName, 32, {160, 50}, {200, 4, -1}, engine::TextAlign::Right,
                      kCream);
}

}  // namespace

ChildbirthPanel BuildChildbirthPanel(engine::Runtime& runtime, GameObject& panel) {
  art::PaintAll(runtime);
  MarkPanel(panel);
  // Unlike the choice and library managers, this component sits on the panel itself and so shares
  // the panel's active state.
  auto& buttons = panel.AddComponent<ChildbirthBtn>();
  ChildbirthPanel built;
  built.buttons = &buttons;
  const float y = kMenuContentCentre.y;
  // The buttons are 180 high and stand 110 above and below the centre, which leaves 40 between
  // them. The price labels go back to the caller in the returned struct and are not stored in the
  // component here.
  built.workerPayText = &AddBreedButton(
      panel, "workerButton", "ChildbirthBtn.CreateWorker", y + 110, AntTypeS::Worker,
      "CHILDBIRTH_WORKER", "workerPayText", ui::Call(buttons, &ChildbirthBtn::CreateWorker));
  built.soldierPayText = &AddBreedButton(
      panel, "soldierButton", "ChildbirthBtn.CreateSolider", y - 110, AntTypeS::Soldier,
      "CHILDBIRTH_SOLDIER", "soldierPayText", ui::Call(buttons, &ChildbirthBtn::CreateSolider));
  return built;
}

// --- the library --------------------------------------------------------------------------------

namespace {

// The grid entry template: the kind's picture on a wooden tile with its count below. A press
// on an entry also drags the grid; only a press that stays put taps it.
GameObject& MakeEntryTemplate(engine::Runtime& runtime, LibraryScrollView& view) {
  // The template is made without a parent; the manager receives the grid's content object
  // separately, as libraryContent.
  GameObject& entry = runtime.CreateTemplate("originalLibraryItem");
  auto& picture = entry.AddComponent<engine::SpriteRenderer>(runtime.CollectionIndex(art::kAnts), 0,
                                                             Vec2{140, 140});
  // A pivot below the middle lifts the picture by 0.08 of its height, about 11 units, to make room
  // for the count at the tile's foot.
  picture.pivot = {0.5f, 0.42f};
  auto& item = entry.AddComponent<LibraryItem>();
  auto& touch = entry.AddComponent<engine::TouchItem>(kEntrySize);
  // The handlers hold a checked reference, not a bare pointer, so they skip the scrolling if the
  // view is gone.
  engine::Ref<LibraryScrollView> window(&view);
  touch.onPress = [window](engine::TouchItem&, Vec2 p) {
    if (window) window->Press(p);
  };
  touch.onDrag = [window](engine::TouchItem&, Vec2 p) {
    if (window) window->Drag(p);
  };
  touch.onRelease = [window](engine::TouchItem&, Vec2 p) {
    if (window) window->Release(p);
  };
  touch.onTap = [window](engine::TouchItem& tapped) {
    // TakeTap decides whether the press counts as a tap or was a drag. Without a view there is
    // nothing to drag, and the tap goes straight to the entry.
    if (window && !window->TakeTap()) return;
    // The item is looked up on the object that was tapped. Capturing `item` from above would send
    // the tap to the template's own item instead.
    if (auto* entryItem = tapped.gameObject().GetComponent<LibraryItem>())
      entryItem->LibraryItemClick();
  };

  GameObject& back = runtime.CreateTemplate("libraryItemBack", &entry);
  back.SetLocalPosition({0, 0, 1});
  auto& tile = back.AddComponent<engine::SpriteRenderer>(runtime.CollectionIndex(art::kUi),
                                                         art::ui_sprite::kButtonPlain, kEntrySize);
  tile.slice = art::kButtonSlice;
  GameObject& count = runtime.CreateTemplate("countText", &entry);
  // The count's box covers -74 to -38, just inside the tile's lower edge at -78, and stands one
  // step in front of the picture.
  count.SetLocalPosition({0, -56, -1});
  auto& countLabel = count.AddComponent<engine::Label>("0", 28, Vec2{150, 36});
  countLabel.color = kCream;
  item.countText = &countLabel;
  return entry;
}

void BuildGrid(engine::Runtime& runtime, GameObject& panel, LibraryManager& manager) {
  manager.discoveredCountText = &AddTextLabel(panel, "discoveredCountText", 26,
                                              {kMenuContentSize.x - 40, kCountHeight}, kCountAt);
  GameObject& window = runtime.CreateObject("libraryGrid", &panel);
  window.SetLocalPosition(kGridAt);
  auto& view = window.AddComponent<LibraryScrollView>();
  view.size = kGridWindow;
  view.top = kContentTop;
  // The full travel is 167 * 7 = 1169, which brings the tenth row to the bottom of the window.
  view.range = kRowPitch * (kRows - kRowsInView);
  // Presses between the entries drag the grid too.
  auto& touch = window.AddComponent<engine::TouchItem>(kGridWindow);
  engine::Ref<LibraryScrollView> ref(&view);
  // The window has no tap action of its own, so it passes on just presses and drags; the release
  // and the tap test belong to the entries.
  touch.onPress = [ref](engine::TouchItem&, Vec2 p) {
    if (ref) ref->Press(p);
  };
  touch.onDrag = [ref](engine::TouchItem&, Vec2 p) {
    if (ref) ref->Drag(p);
  };

  GameObject& content = runtime.CreateObject("libraryContent", &window);
  // The starting height equals view.top, the unscrolled position, so the grid opens on its first
  // row.
  content.SetLocalPosition({kContentX, kContentTop, 0});
  view.content = &content;
  // The mark is a child of the content, so it scrolls along with the entries. It is 16 larger than
  // an entry each way and shows as a rim 8 wide around the chosen one.
  GameObject& mark =
      ui::AddUiSprite(content, "libraryChoiceMark", art::ui_sprite::kHighlight,
                      {kEntrySize.x + 16, kEntrySize.y + 16}, {0, 0, 0}, art::kButtonSlice);
  manager.libraryContent = &content;
  manager.libraryChoiceMark = &mark;
  manager.originalLibraryItem = &MakeEntryTemplate(runtime, view);
}

// The detail view covers the grid's area, nearer than the grid's entries (z -11 in a window at
// -1); its back button sits in the panel's top-left corner, clear of the title.
void BuildDetailView(GameObject& panel, LibraryManager& manager) {
  GameObject& detail =
      ui::AddUiSprite(panel, "libraryDetail", art::ui_sprite::kPanel, kMenuContentSize,
                      {0, kMenuContentCentre.y, -20}, art::kPanelSlice);
  detail.AddComponent<engine::TouchItem>(kMenuContentSize);  // the grid below takes no touch
  detail.AddComponent<engine::PanelMarker>();
  manager.libraryDetailView = &detail;
  const float top = kMenuContentSize.y / 2;  // in the detail view's own frame

  manager.libraryExplanationIcon =
      &AddAntFrame(detail, "libraryExplanationIcon", 0, 190, {-195, top - 125, -1});
  manager.libraryNameText = &AddTextLabel(detail, "libraryNameText", 36, {380, 56},
                                          {105, top - 55, -1}, engine::TextAlign::Left);
  const char* figures[] = {"moveAbilityText", "attackAbilityText", "workingAbilityText"};
  // Names and fields are paired by position, so a figure added or moved in one array needs the
  // same change in the other, and a new one also needs a higher loop bound.
  engine::Ref<engine::Label>* fields[] = {&manager.moveAbilityText, &manager.attackAbilityText,
                                          &manager.workingAbilityText};
  // The figures stand 112, 156 and 200 below the top edge, beside the picture, whose frame covers
  // 30 to 220 below it.
  for (int i = 0; i < 3; ++i)
    *fields[i] =
        &AddTextLabel(detail, figures[i], 30, {380, 42},
                      {105, top - 112 - 44 * static_cast<float>(i), -1}, engine::TextAlign::Left);
  manager.libraryExplanationText =
      &AddTextLabel(detail, "libraryExplanationText", 28, {590, 150}, {0, top - 325, -1});

  // The buttons are 100 high, so their lower edge ends 22 above the bottom of the view.
  const float buttonsY = -top + 72;
  engine::Button& choose = ui::AddButton(
      detail, "choiceLibraryBtn", "LibraryManager.ChoiceLibraryAnt", {280, 100},
      {-150, buttonsY, -1}, ui::MainLook(), ui::Call(manager, &LibraryManager::ChoiceLibraryAnt));
  ui::AddCaption(choose, "choiceLibraryText", "LIBRARY_CHOOSE", 32);
  engine::Button& create = ui::AddButton(
      detail, "createLibraryBtn", "LibraryManager.CreateLibraryAnt", {280, 100},
      {150, buttonsY, -1}, ui::MainLook(), ui::Call(manager, &LibraryManager::CreateLibraryAnt));
  ui::AddCaption(create, "createLibraryText", "LIBRARY_CREATE", 32);
  engine::Button& grant = ui::AddButton(detail, "buyLibraryBtn", "LibraryManager.BuyLibraryAnt",
                                        {420, 100}, {0, buttonsY, -1}, ui::QuietLook(),
                                        ui::Call(manager, &LibraryManager::BuyLibraryAnt));
  ui::AddCaption(grant, "buyLibraryText", "LIBRARY_GRANT", 32);
  manager.choiceLibraryBtn = &choose.gameObject();
  manager.createLibraryBtn = &create.gameObject();
  manager.buyLibraryBtn = &grant.gameObject();
  // This button covers -210 to 210 on the same row where the other two cover -290 to -10 and 10 to
  // 290. It starts hidden because it would overlap both.
  grant.gameObject().SetActive(false);

  // Mirrors the panel's close cross, 24 in from the side and 22 down from the top.
  const float corner = 24 + ui::kMinButtonSize / 2;
  // The corner is worked out in the panel's frame, but the button is a child of the detail view.
  // Subtracting the view's own height in the panel converts it; x needs no change because the view
  // is centred at 0.
  const Vec3 backAt{-kMenuPanelSize.x / 2 + corner,
                    kMenuPanelSize.y / 2 - 22 - ui::kMinButtonSize / 2 - kMenuContentCentre.y, -1};
  engine::Button& back =
      ui::AddButton(detail, "libraryDetailBack", "LibraryManager.CloseLibraryDetail",
                    {ui::kMinButtonSize, ui::kMinButtonSize}, backAt, ui::QuietLook(),
                    ui::Call(manager, &LibraryManager::CloseLibraryDetail));
  ui::AddIcon(back, art::ui_sprite::kIconBack, 52);
  detail.SetActive(false);
}

void BuildDiscoveryPanel(GameObject& panel, LibraryManager& manager) {
  MarkPanel(panel);
  engine::Runtime& runtime = panel.runtime();
  // A shade over the nest stops taps outside the box while it is up.
  GameObject& shade = runtime.CreateObject("discoveryShade", &panel);
  // Cancelling the panel's world position centres the shade on the world's origin, so it covers
  // the canvas wherever the box stands. With the panel at y 100, the shade sits at -100 inside it.
  // This is worked out once, so moving the panel later would carry the shade along. The z of 1
  // keeps it behind the box.
  shade.SetLocalPosition({-panel.WorldPosition().x, -panel.WorldPosition().y, 1});
  const Vec2 canvas{engine::kCanvasWidth, engine::kCanvasHeight};
  shade.AddComponent<engine::FillRect>(canvas, ui::palette::kShade);
  shade.AddComponent<engine::TouchItem>(canvas);
  ui::AddUiSprite(panel, "discoveryPanelBack", art::ui_sprite::kPanel, kDiscoveryPanelSize,
                  {0, 0, 0}, art::kPanelSlice)
      .AddComponent<engine::TouchItem>(kDiscoveryPanelSize);
  const float top = kDiscoveryPanelSize.y / 2;
  ui::AddLocalizedLabel(panel, "discoveryTitle", "DISCOVERY_TITLE", 40, {480, 60},
                        {0, top - 60, -1});
  manager.discoveryExplanationIcon =
      &AddAntFrame(panel, "discoveryExplanationIcon", 0, 200, {0, top - 205, -1});
  manager.discoveryText = &AddTextLabel(panel, "discoveryText", 38, {480, 56}, {0, top - 345, -1});
  manager.discoveryExplanationText =
      &AddTextLabel(panel, "discoveryExplanationText", 28, {480, 130}, {0, top - 445, -1});
  engine::Button& ok =
      ui::AddButton(panel, "discoveryOkButton", "LibraryManager.CloseDiscoveryAntPanel", {240, 100},
                    {0, -top + 75, -1}, ui::MainLook(),
                    ui::Call(manager, &LibraryManager::CloseDiscoveryAntPanel));
  ui::AddCaption(ok, "discoveryOkText", "OK", 32);
  manager.discoveryPanel = &panel;
  // The box is hidden last, once its children and the manager's references are in place.
  panel.SetActive(false);
}

}  // namespace

// Fills both panels and returns the manager that runs them. The detail view and the discovery box
// are left hidden, while the library panel keeps whatever active state the caller gave it. The
// manager exists first because each part below stores its widgets in it and binds buttons to its
// methods.
LibraryManager& BuildLibraryPanel(engine::Runtime& runtime, GameObject& libraryPanel,
                                  GameObject& discoveryPanel) {
  art::PaintAll(runtime);
  MarkPanel(libraryPanel);
  GameObject& managerObject = runtime.CreateObject("LibraryManager");
  auto& manager = managerObject.AddComponent<LibraryManager>();
  manager.libraryPanel = &libraryPanel;
  BuildGrid(runtime, libraryPanel, manager);
  BuildDetailView(libraryPanel, manager);
  BuildDiscoveryPanel(discoveryPanel, manager);
  return manager;
}

// --- a tap on the library, as a player makes it -------------------------------------------------

std::string TapLibraryEntry(engine::Runtime& runtime, AntTypeS type) {
  // An empty return value means the entry was tapped; any other text says what stopped it. The
  // library has to be open already, as this does not open it.
  const auto* library = runtime.FindObjectOfType<LibraryManager>();
  if (!library) return "no ant library in this scene";
  const GameObject* panel = library->libraryPanel.Get();
  if (!panel || !panel->activeInHierarchy()) return "the ant library is not open";
  // From a kind's page, back to the grid first, as the page's back button does.
  if (const GameObject* detail = library->libraryDetailView.Get(); detail && detail->activeSelf()) {
    // The button is found by the binding name given in BuildDetailView, so the two strings must
    // stay the same. Tapping it runs the manager's own closing code instead of just hiding the
    // view. The state is read again afterwards, since the button may not be found or the view may
    // stay up.
    if (engine::Button* back = runtime.FindButton("LibraryManager.CloseLibraryDetail")) back->Tap();
    if (detail->activeSelf()) return "the detail view covers the grid";
  }
  // Entries whose object is gone or has no item are skipped, and the first one of the wanted kind
  // ends the search.
  for (const auto& entry : library->libraryItems) {
    GameObject* object = entry.Get();
    const LibraryItem* item = object ? object->GetComponent<LibraryItem>() : nullptr;
    if (!item || item->antType != Assets::GameScript::Items::AntType::ToInt(type)) continue;
    if (auto* view = panel->GetComponentInChildren<LibraryScrollView>()) {
      // An entry may lie in a row outside the window, so it is scrolled into view before the tap.
      // The touch checks come after this and judge the entry where it then stands.
      view->Reveal(*object, kRowPitch);
      view->Refresh();
    }
    auto* touch = object->GetComponent<engine::TouchItem>();
    if (!touch || !touch->enabled || !object->activeInHierarchy())
      return "the library entry cannot be touched";
    // This goes through the entry's onTap handler, so the view's TakeTap test applies here as
    // well.
    touch->Tap();
    return "";
  }
  return "the library has no entry of that kind";
}

}  // namespace scenes
