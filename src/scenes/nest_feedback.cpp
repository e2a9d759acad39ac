/*
 * Wires up the nest's wave banner, news lines, edge arrows, move flag and hit-point bar layout,
 * and leaves their behaviour to the components under nest/. BuildNestFeedback paints the art, then
 * runs the builders one after another. A builder creates its pictures, hides those that must wait
 * for an event, and hands its component pointers to them together with collection and sprite
 * indices. The parent chosen for a part decides its frame: canvas units for what is read on
 * screen, the nest's own coordinates for marks, effects and the flag.
 */
#include "scenes/nest_feedback.h"

#include "art/art.h"
#include "art/ui_nest_sprites.h"
#include "nest/edge_arrows.h"
#include "nest/hp_bar_layout.h"
#include "nest/move_flag.h"
#include "nest/nest_news.h"
#include "nest/wave_banner.h"
#include "ui/ui_kit.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vec2;

// Under the menu panels (-40) and the paused notice (-20), over the nest.
constexpr float kFeedbackZ = -15;
// A lower z is nearer, so arrows at -12 pass under the banner and the news lines at -15.
constexpr float kArrowZ = -12;
// The banner hangs below the clock's row and the offer of more time under it; the news lines
// follow below it.
constexpr Vec2 kBannerSize{680, 112};
constexpr float kBannerY = 284;
// The lines read at phone size: as large as the warnings, on a dark backing that hides the sky
// and the soil behind them.
constexpr Vec2 kLineSize{680, 64};
constexpr float kLineFont = 36;
constexpr float kFirstLineY = 192;
constexpr float kLineStep = 72;
constexpr int kLineCount = 3;
// World depths: over the rising texts (-3.5), marks under the effects.
constexpr float kFlagDepth = -3.7f;

// The component gets an object of its own because the box it refers to starts inactive.
void BuildBanner(GameObject& canvas, GameObject& world) {
  engine::Runtime& runtime = canvas.runtime();
  auto& banner = runtime.CreateObject("WaveBanner").AddComponent<nest::WaveBanner>();
  GameObject& box = ui::AddUiSprite(canvas, "waveBanner", art::ui_sprite::kPopup, kBannerSize,
                                    {0, kBannerY, kFeedbackZ}, art::kPanelSlice);
  box.AddComponent<engine::PanelMarker>();
  // The count covers -4 to 48 and the hint -48 to -4, so the two lines meet without overlapping
  // and leave 8 units inside each edge of the 112-high box.
  banner.countText = &ui::AddLabel(box, "waveBannerText", "", 36, {kBannerSize.x - 60, 52},
                                   {0, 22, -1}, {255, 214, 72, 255});
  banner.hintText = &ui::AddLabel(box, "waveBannerHint", "", 28, {kBannerSize.x - 60, 44},
                                  {0, -26, -1}, ui::palette::kCream);
  box.SetActive(false);
  banner.banner = &box;
  banner.markRoot = &runtime.CreateObject("waveMarkRoot", &world);
  banner.collection = runtime.CollectionIndex(art::kUi);
  banner.sprite = art::ui_sprite::kDropArrow;
}

nest::NestNews& BuildNews(GameObject& canvas, GameObject& world, engine::Rect view) {
  engine::Runtime& runtime = canvas.runtime();
  GameObject& holder = runtime.CreateObject("nestNews", &canvas);
  holder.SetLocalPosition({0, 0, kFeedbackZ});
  auto& news = holder.AddComponent<nest::NestNews>();
  for (int i = 0; i < kLineCount; ++i) {
    const float y = kFirstLineY - static_cast<float>(i) * kLineStep;
    GameObject& line = ui::AddUiSprite(holder, "newsLine" + std::to_string(i), art::ui_sprite::kBar,
                                       kLineSize, {0, y, 0}, art::kBarSlice);
    ui::AddLabel(line, "newsText" + std::to_string(i), "", kLineFont,
                 {kLineSize.x - 40, kLineSize.y - 8}, {0, 0, -1}, ui::palette::kCream);
    line.SetActive(false);
    news.lineSlots.emplace_back(&line);
  }
  news.effectsRoot = &runtime.CreateObject("newsEffects", &world);
  news.view = view;
  news.uiCollection = runtime.CollectionIndex(art::kUi);
  news.antCollection = runtime.CollectionIndex(art::kAnts);
  return news;
}

// Creates no arrow objects itself; the component only receives the view and the sprite to draw
// with.
void BuildArrows(GameObject& canvas, engine::Rect view) {
  engine::Runtime& runtime = canvas.runtime();
  GameObject& holder = runtime.CreateObject("edgeArrows", &canvas);
  holder.SetLocalPosition({0, 0, kArrowZ});
  auto& arrows = holder.AddComponent<nest::EdgeArrows>();
  arrows.view = view;
  arrows.collection = runtime.CollectionIndex(art::kUi);
  arrows.sprite = art::ui_sprite::kEdgeArrow;
}

void BuildMoveFlag(GameObject& world) {
  engine::Runtime& runtime = world.runtime();
  GameObject& flag = runtime.CreateObject("moveFlag", &world);
  flag.SetLocalPosition({0, 0, kFlagDepth});
  flag.AddComponent<engine::SpriteRenderer>(runtime.CollectionIndex(art::kUi),
                                            art::ui_sprite::kIconMove, Vec2{112, 112});
  flag.SetActive(false);
  runtime.CreateObject("MoveFlag").AddComponent<nest::MoveFlag>().flag = &flag;
}

}  // namespace

void BuildNestFeedback(GameObject& canvas, GameObject& world) {
  // Painting comes first because the builders store collection indices, and an index looked up
  // before its collection exists would be kept as it was.
  art::PaintAll(canvas.runtime());
  BuildBanner(canvas, world);
  BuildNews(canvas, world, kNestView);
  BuildArrows(canvas, kNestView);
  BuildMoveFlag(world);
  canvas.runtime().CreateObject("HpBarLayout").AddComponent<nest::HpBarLayout>();
}

}  // namespace scenes
