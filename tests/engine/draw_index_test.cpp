// Drawing visits only what may be in view, and draws exactly what a visit of every drawable
// would: the same commands in the same order, whatever moved, turned, changed parent, layer,
// life or whether it is shown since the last frame, wherever the camera looks.

#include "engine/draw_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "runtime_fixture.h"

namespace {

using engine::Camera;
using engine::DrawList;
using engine::FillRect;
using engine::GameObject;
using engine::Label;
using engine::SpriteRenderer;
using engine::Vec2;

class DrawIndexTest : public engine_test::RuntimeTest {
 protected:
  // The indexed list equals the full visit at each of these views; returns how many commands
  // the views held in all, so that a test can tell it looked at something.
  std::size_t ExpectSameAtViews(const std::vector<Camera>& views, const std::string& when) {
    std::size_t seen = 0;
    const Camera kept = runtime.camera();
    for (const Camera& view : views) {
      runtime.camera() = view;
      const DrawList indexed = runtime.BuildDrawList();
      const DrawList all = runtime.BuildDrawListVisitingAll();
      EXPECT_TRUE(indexed == all) << when << ": view at " << view.center.x << ", " << view.center.y
                                  << " zoom " << view.zoom << ": " << indexed.commands.size()
                                  << " commands against " << all.commands.size();
      seen += all.commands.size();
    }
    runtime.camera() = kept;
    return seen;
  }

  std::vector<Camera> Views() const {
    return {
        {{0, 0}, 1},         {{500, -300}, 0.5f}, {{-3000, 2000}, 1.25f},
        {{9000, 0}, 0.12f},  {{0, 0}, 0.01f},     {{1e9f, -1e9f}, 1},
        {{0, 0}, 0},         {{0, 0}, -1},        {{0, 0}, std::numeric_limits<float>::quiet_NaN()},
        {{40000, 40000}, 1}, {{-20000, 0}, 2}};
  }

  GameObject& Sprite(const std::string& name, float x, float y, float z, GameObject* parent) {
    GameObject& o = runtime.CreateObject(name, parent);
    o.SetLocalPosition({x, y, z});
    o.AddComponent<SpriteRenderer>(0, 0, Vec2{60, 60});
    return o;
  }
};

TEST_F(DrawIndexTest, EveryChangeOfPlaceIsDrawnAsAFullVisitDrawsIt) {
  // A grid of still cells with bars over them, a few movers, a canvas panel, and things no
  // view can hold: far away, at infinity, at no position at all.
  GameObject& root = runtime.CreateObject("root");
  std::vector<engine::Ref<GameObject>> cells;
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) {
      GameObject& cell = Sprite("cell", x * 96.0f - 960, 960 - y * 96.0f, 1, &root);
      GameObject& bar = runtime.CreateObject("bar", &cell);
      bar.SetLocalPosition({0, -34, -0.1f});
      bar.AddComponent<FillRect>(Vec2{96, 20}, engine::Color{10, 200, 10, 255});
      bar.SetActive((x + y) % 3 == 0);
      cells.emplace_back(cell);
    }
  std::vector<GameObject*> movers;
  for (int i = 0; i < 30; ++i) movers.push_back(&Sprite("ant", i * 40.0f, i * -25.0f, 0, nullptr));
  GameObject& panel = runtime.CreateObject("panel");
  panel.SetLayer(engine::Layer::Canvas);
  Sprite("button", 0, -500, 0, &panel);
  panel.AddComponent<Label>().text = "Dig";
  Sprite("far", 3e7f, -3e7f, 0, nullptr);
  Sprite("infinite", std::numeric_limits<float>::infinity(), 0, 0, nullptr);
  Sprite("nowhere", std::nanf(""), 0, 0, nullptr);
  Frames(1);
  EXPECT_GT(ExpectSameAtViews(Views(), "as made"), 0u);

  // Things move, turn, scale; a parent moves its subtree; objects change parent and layer;
  // some are hidden, disabled or destroyed; copies are made; depths are changed.
  for (int step = 0; step < 6; ++step) {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      GameObject& m = *movers[i];
      const engine::Vec3 p = m.localPosition();
      m.SetLocalPosition(p.x + 170.0f * static_cast<float>(step + 1), p.y - 90.0f);
      if (i % 4 == 0) m.SetLocalRotation(15.0f * static_cast<float>(step));
      if (i % 5 == 0) m.SetLocalScale({1.5f, -1});
      if (i % 7 == 0) m.SetLocalPosition({p.x, p.y, -0.5f * static_cast<float>(step)});
    }
    root.SetLocalPosition(root.localPosition().x - 400, root.localPosition().y + 150);
    // A cell by number, if it is still there.
    auto cell = [&](int n) { return cells[static_cast<std::size_t>(n)].Get(); };
    if (GameObject* c = cell(step * 7)) c->SetParent(movers[static_cast<std::size_t>(step)]);
    if (GameObject* c = cell(step * 11 + 1)) c->SetParent(&panel);
    if (GameObject* c = cell(step * 13 + 2)) c->SetActive(false);
    // Hidden things come back: the cell hidden a step before, and bars switched on and off
    // under shown and hidden cells alike; the whole grid hidden for one step.
    if (step > 0)
      if (GameObject* c = cell((step - 1) * 13 + 2)) c->SetActive(true);
    for (int n = step; n < 400; n += 37)
      if (GameObject* c = cell(n))
        if (GameObject* bar = c->Find("bar")) bar->SetActive(!bar->activeSelf());
    root.SetActive(step != 2);
    if (GameObject* c = cell(step * 17 + 3)) c->GetComponent<SpriteRenderer>()->enabled = step % 2;
    if (GameObject* c = cell(step * 19 + 4)) runtime.Destroy(*c);
    GameObject& copy = runtime.Instantiate(*movers[static_cast<std::size_t>(step + 10)]);
    copy.SetLocalPosition(-600.0f + 100.0f * static_cast<float>(step), 300);
    if (step == 3) panel.SetLayer(engine::Layer::World);
    if (step == 4) root.SetLocalScale({0.5f, 0.5f});
    ExpectSameAtViews(Views(), "before the frame, step " + std::to_string(step));
    Frames(1);
    EXPECT_GT(ExpectSameAtViews(Views(), "after the frame, step " + std::to_string(step)), 0u);
  }
}

TEST_F(DrawIndexTest, DrawsOnlyWhatTheViewMayHoldAndTheSameOrder) {
  // Two things far apart: looking at one leaves the other out; at equal depth the earlier made
  // is drawn first, nearer things last.
  GameObject& a = Sprite("a", 0, 0, 0, nullptr);
  Sprite("b", 20000, 0, 0, nullptr);
  GameObject& c = Sprite("c", 10, 10, -1, nullptr);
  GameObject& d = Sprite("d", -10, -10, 0, nullptr);
  a.GetComponent<SpriteRenderer>()->index = 1;
  c.GetComponent<SpriteRenderer>()->index = 3;
  d.GetComponent<SpriteRenderer>()->index = 4;
  runtime.camera() = {{0, 0}, 1};
  const DrawList list = runtime.BuildDrawList();
  ASSERT_EQ(list.commands.size(), 3u);
  std::vector<int> order;
  for (const auto& command : list.commands)
    order.push_back(std::get<engine::DrawSprite>(command.what).index);
  EXPECT_EQ(order, (std::vector<int>{1, 4, 3}));
  EXPECT_TRUE(list == runtime.BuildDrawListVisitingAll());
}

}  // namespace
