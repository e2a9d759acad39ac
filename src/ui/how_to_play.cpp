#include "ui/how_to_play.h"

#include <string>

#include "art/ant_sprites.h"
#include "art/art.h"
#include "art/ui_nest_sprites.h"
#include "engine/kvstore.h"
#include "engine/runtime.h"
#include "engine/scene_type.h"
#include "ui/parts_sprites.h"
#include "ui/plain_spiders.h"
#include "ui/ui_kit.h"

namespace ui {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace sprite = art::ui_sprite;

constexpr Vec2 kCardSize{660, 980};
constexpr Vec2 kPageButton{200, 96};
constexpr float kRowY = -420;     // the page buttons' row
constexpr float kFirstTop = 380;  // the top of a page's first entry
constexpr float kEntryHeight = 370;
constexpr float kCell = 88;  // a picture's place in the strip

// One picture of an entry's strip: a sprite of a collection, maybe with a second one over it
// (a mark over an ant, food on a tunnel). No collection: an arrow from one step to the next.
struct Picture {
  const char* collection = nullptr;
  int index = 0;
  const char* overCollection = nullptr;
  int overIndex = 0;
  float overSize = 0;
  float overY = 0;
  bool flip = false;
  float scale = 1;  // of the drawn picture against its place: ants fill little of theirs
};

struct Entry {
  const char* headingKey;
  const char* textKey;
  int icon;  // the command's or menu's own icon, as on its button
  std::vector<Picture> strip;
};

constexpr int kSoil = 2, kFillMark = 5, kTunnel = 6, kDigMark = 7;
constexpr int kApple = 19;
constexpr int kQueen = 0, kWorker = 3, kSoldier = 6;
constexpr int kGrasshopper = 0, kLarva = 3;

Picture Cell(int index) {
  return {art::kCells, index};
}
Picture Arrow() {
  return {};
}
// The queen's picture is larger than the other kinds'.
Picture Ant(int ant) {
  Picture p{art::kAnts, ant};
  p.scale = ant == kQueen ? 1.1f : 1.4f;
  return p;
}
Picture Chosen(int ant) {
  Picture p = Ant(ant);
  p.overCollection = art::kAnts;
  p.overIndex = art::ant_sprite::kChoice;
  p.overSize = 40;
  p.overY = 30;
  return p;
}
Picture Enemy(int index) {
  Picture p{art::kEnemies, index};
  p.flip = true;  // facing the soldier beside them
  return p;
}

// Two entries a page: the cell commands, then the ants, then the colony's growth and its foes,
// then keeping the queen out of the enemies' way and what happens to enemies left over.
std::vector<std::vector<Entry>> Pages() {
  return {
      {{"COMMAND_DIG",
        "HOWTO_DIG",
        sprite::kIconDig,
        {Cell(kSoil), Arrow(), Cell(kDigMark), Arrow(), Cell(kTunnel)}},
       {"COMMAND_FILL",
        "HOWTO_FILL",
        sprite::kIconFill,
        {Cell(kTunnel), Arrow(), Cell(kFillMark), Arrow(), Cell(kSoil)}}},
      {{"COMMAND_RESET", "HOWTO_RESET", sprite::kIconReset, {Cell(kDigMark), Arrow(), Cell(kSoil)}},
       {"COMMAND_FOOD",
        "HOWTO_FOOD",
        sprite::kIconFood,
        {Cell(kTunnel), Arrow(), {art::kCells, kTunnel, art::kFood, kApple, 64, 0}}}},
      {{"COMMAND_FOCUS",
        "HOWTO_FOCUS",
        sprite::kIconFocus,
        {Ant(kWorker), Arrow(), Chosen(kWorker), Chosen(kSoldier)}},
       {"COMMAND_QUENE_MOVE",
        "HOWTO_QUENE_MOVE",
        sprite::kIconMove,
        {Chosen(kQueen), Arrow(), {art::kCells, kTunnel, art::kUi, sprite::kIconMove, 60, 0}}}},
      {{"MENU_CHILDBIRTH",
        "HOWTO_HATCH",
        sprite::kIconHatch,
        {{art::kUi, sprite::kIconFood}, Arrow(), Ant(kWorker), Ant(kSoldier)}},
       {"HOWTO_DAYS_TITLE",
        "HOWTO_DAYS",
        sprite::kIconDay,
        {Enemy(kGrasshopper), Enemy(kLarva), Enemy(kSpiderSprite), Ant(kSoldier)}}},
      {{"HOWTO_QUEEN_TITLE",
        "HOWTO_QUEEN",
        sprite::kIconPin,
        {Chosen(kQueen), Arrow(), {art::kCells, kTunnel, art::kUi, sprite::kIconPin, 60, 0}}},
       {"HOWTO_STALLED_TITLE",
        "HOWTO_STALLED",
        sprite::kIconDay,
        {Enemy(kGrasshopper), Arrow(), Ant(kWorker), Ant(kSoldier)}}},
  };
}

engine::SpriteRenderer& AddPicture(GameObject& parent, const std::string& name,
                                   const char* collection, int index, float size, Vec3 at) {
  engine::Runtime& runtime = parent.runtime();
  GameObject& object = runtime.CreateObject(name, &parent);
  object.SetLocalPosition(at);
  return object.AddComponent<engine::SpriteRenderer>(runtime.CollectionIndex(collection), index,
                                                     Vec2{size, size});
}

// The command's button face, then its pictures from left to right, centred on the entry.
void AddStrip(HowToPlay& card, GameObject& entry, const std::string& name, const Entry& e,
              float y) {
  constexpr float kTile = 96, kArrow = 44, kGap = 14;
  float width = kTile;
  for (const Picture& p : e.strip) width += kGap + (p.collection ? kCell : kArrow);
  float x = -width / 2 + kTile / 2;
  GameObject& tile = AddUiSprite(entry, name + "Tile", sprite::kButton, {kTile, kTile}, {x, y, -1},
                                 art::kButtonSlice);
  AddUiSprite(tile, name + "TileIcon", e.icon, {62, 62}, {0, 2, -1});
  x += kTile / 2 + kGap;
  int n = 0;
  for (const Picture& p : e.strip) {
    const std::string pictureName = name + "Picture" + std::to_string(n++);
    if (!p.collection) {
      GameObject& arrow = entry.runtime().CreateObject(pictureName, &entry);
      arrow.SetLocalPosition({x + kArrow / 2, y, -1});
      arrow.AddComponent<engine::SpriteRenderer>(PartsCollection(entry.runtime()),
                                                 parts_sprite::kArrow, Vec2{kArrow, kArrow});
      x += kArrow + kGap;
      continue;
    }
    const float scale = p.scale;
    engine::SpriteRenderer& picture = AddPicture(entry, pictureName, p.collection, p.index,
                                                 kCell * scale, {x + kCell / 2, y, -1});
    picture.flipX = p.flip;
    if (p.collection == std::string(art::kEnemies) && p.index == kSpiderSprite)
      card.spiders.emplace_back(&picture);
    if (p.overCollection)
      AddPicture(picture.gameObject(), pictureName + "Over", p.overCollection, p.overIndex,
                 p.overSize, {0, p.overY * scale, -1});
    x += kCell + kGap;
  }
}

}  // namespace

bool HowToPlay::shown() const {
  const GameObject* card = panel.Get();
  return card && card->activeInHierarchy();
}

void HowToPlay::Start() {
  if (runtime().SceneName() != engine::SceneType::MAIN) return;
  const engine::KeyValueStore* store = runtime().store();
  if (!store) return;
  // "StarMode" 1 is a colony continued or brought home from the map: only a new one is taught.
  if (store->GetInt("StarMode", 0) == 1 || store->GetInt(kHowToPlayKey)) return;
  Show();
}

void HowToPlay::Show() {
  const int spider = EnemyFigureSprite(runtime(), kSpiderSprite);
  for (const auto& picture : spiders)
    if (engine::SpriteRenderer* live = picture.Get()) live->index = spider;
  ShowPage(0);
  if (GameObject* card = panel.Get()) card->SetActive(true);
  // The back key closes the card first, as it would any dialog on top.
  if (holdsEscape_) return;
  holdsEscape_ = true;
  screenEscape_ = runtime().onEscape;
  engine::Ref<HowToPlay> self(this);
  runtime().onEscape = [self] {
    if (HowToPlay* live = self.Get()) live->Close();
  };
}

void HowToPlay::Next() {
  if (page_ + 1 < static_cast<int>(pages.size())) ShowPage(page_ + 1);
}

void HowToPlay::Back() {
  if (page_ > 0) ShowPage(page_ - 1);
}

void HowToPlay::Close() {
  if (GameObject* card = panel.Get()) card->SetActive(false);
  if (holdsEscape_) {
    holdsEscape_ = false;
    runtime().onEscape = std::move(screenEscape_);
    screenEscape_ = nullptr;
  }
  if (engine::KeyValueStore* store = runtime().store()) {
    store->SetInt(kHowToPlayKey, 1);
    store->Flush();
  }
}

void HowToPlay::ShowPage(int page) {
  page_ = page;
  const int count = static_cast<int>(pages.size());
  for (int i = 0; i < count; ++i)
    if (GameObject* p = pages[static_cast<std::size_t>(i)].Get()) p->SetActive(i == page);
  if (GameObject* back = backButton.Get()) back->SetActive(page > 0);
  if (GameObject* next = nextButton.Get()) next->SetActive(page + 1 < count);
  if (GameObject* done = doneButton.Get()) done->SetActive(page + 1 >= count);
  if (engine::Label* text = pageText.Get())
    text->text = std::to_string(page + 1) + " / " + std::to_string(count);
}

HowToPlay& BuildHowToPlay(GameObject& canvas) {
  engine::Runtime& runtime = canvas.runtime();
  art::PaintAll(runtime);
  GameObject& holder = runtime.CreateObject("HowToPlay");
  auto& card = holder.AddComponent<HowToPlay>();

  // Over the settings popup and the nest's panels, under what may come up while it is read
  // (the game-over and discovery panels, an advert, the warnings); the shade keeps taps from
  // the screen below.
  GameObject& root = runtime.CreateObject("howToPlay", &canvas);
  root.SetLocalPosition({0, 0, -65});
  root.AddComponent<engine::FillRect>(Vec2{engine::kCanvasWidth, engine::kCanvasHeight},
                                      engine::Color{10, 6, 2, 175});
  BlockTouches(root, {engine::kCanvasWidth, engine::kCanvasHeight});
  // The nest waits while the player reads: the day clock and the ants stand still.
  root.AddComponent<engine::GameTimeHold>();
  card.panel = &root;
  GameObject& box = AddPanel(root, "howToPlayPanel", kCardSize, {0, 0, -1}, "HOWTO_TITLE");
  AddCloseButton(box, kCardSize, "HowToPlay.Close", Call(card, &HowToPlay::Close));

  const auto pages = Pages();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    GameObject& page = runtime.CreateObject("howToPlayPage" + std::to_string(i + 1), &box);
    for (std::size_t j = 0; j < pages[i].size(); ++j) {
      const Entry& e = pages[i][j];
      const float top = kFirstTop - static_cast<float>(j) * kEntryHeight;
      const std::string name = "howToPlay" + std::to_string(i + 1) + std::to_string(j + 1);
      AddLocalizedLabel(page, name + "Heading", e.headingKey, 40, {580, 60}, {0, top - 30, -1});
      AddStrip(card, page, name, e, top - 125);
      AddLocalizedLabel(page, name + "Text", e.textKey, 30, {590, 170}, {0, top - 265, -1});
    }
    card.pages.emplace_back(&page);
  }

  engine::Button& back = AddButton(box, "howToPlayBack", "HowToPlay.Back", kPageButton,
                                   {-200, kRowY, -1}, PlainLook(), Call(card, &HowToPlay::Back));
  AddCaption(back, "howToPlayBackText", "HOWTO_BACK", 36);
  card.backButton = &back.gameObject();
  card.pageText = &AddLabel(box, "howToPlayPageText", "", 34, {150, 60}, {0, kRowY, -1});
  engine::Button& next = AddButton(box, "howToPlayNext", "HowToPlay.Next", kPageButton,
                                   {200, kRowY, -1}, MainLook(), Call(card, &HowToPlay::Next));
  AddCaption(next, "howToPlayNextText", "HOWTO_NEXT", 36);
  card.nextButton = &next.gameObject();
  engine::Button& done = AddButton(box, "howToPlayDone", "HowToPlay.Finish", kPageButton,
                                   {200, kRowY, -1}, MainLook(), Call(card, &HowToPlay::Close));
  AddCaption(done, "howToPlayDoneText", "HOWTO_DONE", 36);
  card.doneButton = &done.gameObject();

  card.ShowPage(0);
  root.SetActive(false);
  return card;
}

}  // namespace ui
