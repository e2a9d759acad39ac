/*
 * Checks how engine objects live inside a runtime: loading scenes, waking, starting and updating
 * components, hiding, copying and destroying objects, and then touch input and drawing. Probe
 * components write their hooks as "id.Hook" entries into a journal vector, and the tests compare
 * that journal with the exact order they expect. The scene-loading tests build a runtime of their
 * own, while the rest share the fixture's runtime and step it with Frames(n). Input tests queue
 * events on the backend first, because the events take effect in the next frame. Several tests
 * clear the journal between steps, so each check covers only what happened since the last clear.
 */
#include <gtest/gtest.h>

#include "runtime_fixture.h"

namespace {

using engine::GameObject;
using engine_test::RuntimeTest;

/// Writes every hook it sees into a shared journal.
struct Probe : engine::Cloneable<Probe> {
  // Borrowed, not owned: the vector must outlive each hook call that writes to it. A copied probe
  // keeps the same pointer and id, so original and copy write alike into one journal.
  std::vector<std::string>* journal = nullptr;
  std::string id;
  Probe() = default;
  Probe(std::vector<std::string>* j, std::string i) : journal(j), id(std::move(i)) {}
  // A default-made probe has no journal and stays silent. Otherwise the entry joins id and hook
  // with a dot, so id "a" in Awake gives "a.Awake".
  void Note(const std::string& what) {
    if (journal) journal->push_back(id + "." + what);
  }
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  // Records the name of the other object, not its probe's id, so the two must be told apart when
  // reading entries such as "ant.Contact:food".
  void OnContactBegin(GameObject& other) override { Note("Contact:" + other.name); }
};

TEST(SceneLoad, WakesAllThenStartsAllInCreationOrder) {
  testing_support::FakeBackend backend;
  engine::Runtime runtime(backend, nullptr, nullptr);
  std::vector<std::string> journal;
  runtime.RegisterScene("s", [&](engine::Runtime& rt) {
    rt.CreateObject("a").AddComponent<Probe>(&journal, "a");
    rt.CreateObject("b").AddComponent<Probe>(&journal, "b");
  });
  runtime.LoadSceneNow("s");
  // Awake and OnEnable come as a pair for each object, but no Start runs until the last object has
  // woken. A Start may therefore rely on every object of the scene being awake.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                               "a.Start", "b.Start"}));
}

TEST(SceneLoad, AWakeUpThatAsksForAnotherSceneCancelsTheStarts) {
  testing_support::FakeBackend backend;
  engine::Runtime runtime(backend, nullptr, nullptr);
  std::vector<std::string> journal;
  struct Redirect : engine::Component {
    void Awake() override { runtime().LoadScene("boot"); }
  };
  runtime.RegisterScene("main", [&](engine::Runtime& rt) {
    rt.CreateObject("m").AddComponent<Probe>(&journal, "m");
    // Made after "m", so "m" has already woken and been enabled when this Awake asks for the other
    // scene.
    rt.CreateObject("guard").AddComponent<Redirect>();
  });
  runtime.RegisterScene("boot", [&](engine::Runtime& rt) {
    rt.CreateObject("b").AddComponent<Probe>(&journal, "b");
  });
  runtime.LoadSceneNow("main");
  EXPECT_EQ(runtime.SceneName(), "boot");
  // "m" gets OnDisable but never Start, as its scene is dropped before the starts. The requested
  // scene is loaded within the same LoadSceneNow call, with no frame in between.
  EXPECT_EQ(journal, (std::vector<std::string>{"m.Awake", "m.OnEnable", "m.OnDisable", "b.Awake",
                                               "b.OnEnable", "b.Start"}));
}

TEST(SceneLoad, SurvivorsStayAndTheRestIsReplaced) {
  testing_support::FakeBackend backend;
  engine::Runtime runtime(backend, nullptr, nullptr);
  // Handles rather than plain pointers, because they turn false once their object is destroyed and
  // can still be tested after the scene change.
  engine::Ref<GameObject> keeper, plain;
  runtime.RegisterScene("one", [&](engine::Runtime& rt) {
    keeper = rt.CreateObject("keeper");
    rt.DontDestroyOnLoad(*keeper);
    plain = rt.CreateObject("plain");
  });
  runtime.RegisterScene("two", [](engine::Runtime& rt) { rt.CreateObject("fresh"); });
  runtime.LoadSceneNow("one");
  runtime.LoadScene("two");
  EXPECT_TRUE(plain);  // a requested load waits for the end of the frame
  runtime.Frame(1.0 / 60);
  EXPECT_TRUE(keeper);
  EXPECT_FALSE(plain);
  EXPECT_NE(runtime.FindByName("fresh"), nullptr);
}

class ObjectTest : public RuntimeTest {
 protected:
  std::vector<std::string> journal;
};

TEST_F(ObjectTest, CreatedAtRunTimeWakesAtOnceAndStartsNextFrame) {
  auto& p = runtime.CreateObject("p").AddComponent<Probe>(&journal, "p");
  EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  Frames(1);
  // The journal still holds the two entries from creation. Start and the first Update then fall in
  // the same frame, in that order.
  EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
  (void)p;
}

TEST_F(ObjectTest, HiddenObjectsWakeWhenFirstShownAndGetNoUpdates) {
  GameObject& panel = runtime.CreateObject("panel");
  // Hidden before the child gets its probe; otherwise the probe would wake as soon as it was
  // added.
  panel.SetActive(false);
  GameObject& child = runtime.CreateObject("child", &panel);
  child.AddComponent<Probe>(&journal, "c");
  Frames(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  panel.SetActive(true);
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
  journal.clear();
  panel.SetActive(false);
  // No frame is stepped here: OnDisable runs inside SetActive itself, and it reaches the child
  // although only the parent was switched.
  EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(ObjectTest, UpdatesFollowWhetherTheObjectIsShownHoweverThatChanges) {
  // Every way an object comes to be shown or hidden: its own switch, a parent's, a move under
  // another parent, and a copy of a hidden original and of a hidden child.
  GameObject& shown = runtime.CreateObject("shown");
  GameObject& hidden = runtime.CreateObject("hidden");
  hidden.SetActive(false);
  GameObject& a = runtime.CreateObject("a", &shown);
  a.AddComponent<Probe>(&journal, "a");
  GameObject& original = runtime.CreateObject("original", &hidden);
  original.AddComponent<Probe>(&journal, "o");
  GameObject& inner = runtime.CreateObject("inner", &original);
  inner.SetActive(false);
  inner.AddComponent<Probe>(&journal, "i");
  Frames(1);
  // Reduces the journal to the ids that updated, in order, then clears it so the next call sees
  // only later frames. The id is what stands before the first dot, so "o.Update" gives "o"; an id
  // with a dot in it would be cut short.
  auto updates = [&] {
    std::vector<std::string> who;
    for (const std::string& entry : journal)
      if (entry.ends_with(".Update")) who.push_back(entry.substr(0, entry.find('.')));
    journal.clear();
    return who;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(updates(), Names{"a"});

  // The original stays under the hidden parent and never updates, so every "o" below comes from
  // this copy. The copied inner object keeps its own switch off and stays out even under a shown
  // parent.
  GameObject& copy = runtime.Instantiate(original, &shown);  // shown, its hidden child not
  Frames(2);
  EXPECT_EQ(updates(), (Names{"a", "o", "a", "o"}));  // made shown, the copy updates at once

  shown.SetActive(false);  // hides a and the copy below it
  Frames(1);
  EXPECT_EQ(updates(), Names{});
  shown.SetActive(true);
  a.SetParent(&hidden);
  Frames(1);
  // "a" is missing because its new parent is hidden, though its own switch was never touched. The
  // copy is back merely because its parent is shown again.
  EXPECT_EQ(updates(), Names{"o"});
  copy.Find("inner")->SetActive(true);
  a.SetParent(nullptr);
  Frames(1);
  // "a" was the last to be shown again yet updates first, so the order does not follow the moment
  // of showing.
  EXPECT_EQ(updates(), (Names{"a", "o", "i"}));
}

TEST_F(ObjectTest, DestroyedMidFrameByAnotherUpdateGetsNoUpdateAndRefsReadNull) {
  struct Killer : engine::Component {
    engine::Ref<GameObject> victim;
    void Update() override {
      // The test is needed because Update runs again in the second frame, when the handle already
      // reads null and must not be dereferenced.
      if (victim) runtime().Destroy(*victim);
    }
  };
  // Created before the victim on purpose: its update has to come first for the victim to be gone
  // before its own turn.
  auto& killer = runtime.CreateObject("killer").AddComponent<Killer>();
  GameObject& victim = runtime.CreateObject("victim");
  victim.AddComponent<Probe>(&journal, "v");
  engine::Ref<Probe> ref = victim.GetComponent<Probe>();
  killer.victim = victim;
  journal.clear();
  Frames(1);  // both start; the killer updates first and the victim is gone before its turn
  // Start is there because both components start before the first update of the frame. OnDisable
  // comes from the destruction, and no "v.Update" follows.
  EXPECT_EQ(journal, (std::vector<std::string>{"v.Start", "v.OnDisable"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(killer.victim);
  Frames(1);
  EXPECT_EQ(runtime.FindByName("victim"), nullptr);
}

TEST_F(ObjectTest, InstantiateCopiesComponentsChildrenAndRemapsRefs) {
  // A component with no copy constructor and no list of its handles: each handle into the
  // template, wherever it is held, follows the copy; a handle elsewhere and plain fields copy.
  struct Bar : engine::Cloneable<Bar> {
    engine::Ref<GameObject> hpImg;
    std::vector<engine::Ref<GameObject>> parts;
    // The handle sits inside a closure here, where no member list could name it; it must still
    // follow the copy.
    std::function<GameObject*()> look;
    engine::Ref<GameObject> outside;
    engine::Ref<Probe> probe;
    int level = 0;
    // Unlike the plain fields, this one is not carried over: the original holds {1, 2} and the
    // copy begins empty.
    engine::Fresh<std::vector<int>> runs;
  };
  GameObject& tmpl = runtime.CreateTemplate("ant");
  GameObject& hp = runtime.CreateObject("hp", &tmpl);
  GameObject& grip = runtime.CreateObject("grip", &hp);
  GameObject& elsewhere = runtime.CreateObject("elsewhere");
  Bar& original = tmpl.AddComponent<Bar>();
  original.hpImg = hp;
  // One handle of each sort: the template itself, a grandchild, and an object outside. The first
  // two must point into the copy afterwards, the third must stay as it is.
  original.parts = {&tmpl, &grip, &elsewhere};
  // Captures a handle by value. A raw pointer or a reference to the local would not be a handle
  // that copying could redirect.
  original.look = [grip = engine::Ref<GameObject>(grip)] { return grip.Get(); };
  original.outside = elsewhere;
  original.probe = &tmpl.AddComponent<Probe>(&journal, "ant");
  original.level = 7;
  original.runs = {1, 2};
  tmpl.tag = "Ant";
  Frames(2);
  EXPECT_TRUE(journal.empty());  // templates are inert
  EXPECT_EQ(runtime.FindWithTag("Ant"), nullptr);

  GameObject& copy = runtime.Instantiate(tmpl);
  EXPECT_EQ(journal, (std::vector<std::string>{"ant.Awake", "ant.OnEnable"}));
  Bar* bar = copy.GetComponent<Bar>();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->hpImg);
  EXPECT_EQ(bar->hpImg.Get(), copy.Find("hp"));
  EXPECT_NE(bar->hpImg.Get(), &hp);
  ASSERT_EQ(bar->parts.size(), 3u);
  EXPECT_EQ(bar->parts[0].Get(), &copy);
  EXPECT_EQ(bar->parts[1].Get(), copy.Find("hp/grip"));
  EXPECT_EQ(bar->parts[2].Get(), &elsewhere);
  EXPECT_EQ(bar->look(), copy.Find("hp/grip"));
  EXPECT_EQ(bar->outside.Get(), &elsewhere);
  EXPECT_EQ(bar->probe.Get(), copy.GetComponent<Probe>());
  EXPECT_EQ(bar->level, 7);
  EXPECT_TRUE(bar->runs.empty());
  EXPECT_EQ(original.hpImg.Get(), &hp);  // the template keeps its own
  EXPECT_EQ(runtime.FindWithTag("Ant"), &copy);
}

TEST_F(ObjectTest, DuplicateManagerRemovesOnlyItsComponent) {
  struct Manager : engine::Component {};
  GameObject& a = runtime.CreateObject("a");
  a.AddComponent<Manager>();
  GameObject& b = runtime.CreateObject("b");
  Manager& second = b.AddComponent<Manager>();
  // Takes away the component only; its object "b" must live on, and a search by type must then
  // find the one on "a".
  runtime.DestroyComponent(second);
  Frames(1);
  EXPECT_TRUE(b.IsAlive());
  EXPECT_EQ(b.GetComponent<Manager>(), nullptr);
  EXPECT_EQ(runtime.FindObjectOfType<Manager>(), a.GetComponent<Manager>());
}

TEST_F(ObjectTest, ContactIsReportedOncePerOverlap) {
  GameObject& ant = runtime.CreateObject("ant");
  ant.AddComponent<engine::TriggerVolume>(engine::Vec2{40, 40});
  ant.AddComponent<Probe>(&journal, "ant");
  GameObject& food = runtime.CreateObject("food");
  food.SetLocalPosition(500, 0);
  food.AddComponent<engine::TriggerVolume>(engine::Vec2{40, 40});
  food.AddComponent<Probe>(&journal, "food");
  Frames(1);
  // Drops the entries from waking, starting and updating, so that only what follows the moves is
  // counted.
  journal.clear();
  auto contacts = [&] {
    std::vector<std::string> out;
    for (auto& line : journal)
      if (line.find("Contact") != std::string::npos) out.push_back(line);
    return out;
  };
  food.SetLocalPosition(10, 0);
  Frames(5);
  // Five frames of lasting overlap give one entry for each side. At 10 apart the 40-wide volumes
  // overlap; at 500 they did not.
  EXPECT_EQ(contacts(), (std::vector<std::string>{"ant.Contact:food", "food.Contact:ant"}));
  journal.clear();
  // 96 apart is more than the 40-wide volumes can bridge, so the overlap ends and the return to 0
  // counts as a new contact.
  food.SetLocalPosition(96, 0);  // the neighbouring cell: no touch
  Frames(2);
  food.SetLocalPosition(0, 0);
  Frames(2);
  EXPECT_EQ(contacts().size(), 2u);
  journal.clear();
  food.SetActive(false);
  Frames(1);
  food.SetActive(true);
  Frames(1);
  EXPECT_EQ(contacts().size(), 2u) << "hidden objects leave the overlap; showing again begins anew";
}

TEST_F(ObjectTest, TapGoesToTheNearestItemAndAtEqualDepthToTheLastMade) {
  std::vector<std::string> taps;
  auto make = [&](const std::string& name, float z) {
    GameObject& o = runtime.CreateObject(name);
    o.SetLocalPosition({0, 0, z});
    auto& t = o.AddComponent<engine::TouchItem>(engine::Vec2{96, 96});
    // The name is captured by value because the callback outlives this call, while the shared list
    // is captured by reference.
    t.onTap = [&taps, name](engine::TouchItem&) { taps.push_back(name); };
  };
  make("cell", 0);
  make("ant", 0);
  // Made last but deeper, so it would win if the order of making were weighed before depth.
  make("far", 5);
  backend.queued.push_back({engine::InputEvent::Kind::Press, 10, 10, 0});
  backend.queued.push_back({engine::InputEvent::Kind::Release, 12, 8, 0});
  Frames(1);
  EXPECT_EQ(taps, (std::vector<std::string>{"ant"}));
  // A release away from the item is no tap.
  backend.queued.push_back({engine::InputEvent::Kind::Press, 10, 10, 0});
  backend.queued.push_back({engine::InputEvent::Kind::Release, 300, 300, 0});
  Frames(1);
  EXPECT_EQ(taps.size(), 1u);
}

TEST_F(ObjectTest, FindWithTagSeesShownObjectsOnly) {
  GameObject& popup = runtime.CreateObject("popup");
  popup.tag = "warnigmsg";
  popup.SetActive(false);
  EXPECT_EQ(runtime.FindWithTag("warnigmsg"), nullptr);
  popup.SetActive(true);
  EXPECT_EQ(runtime.FindWithTag("warnigmsg"), &popup);
}

TEST_F(ObjectTest, ExceptionsInHooksAreLoggedNotThrown) {
  struct Thrower : engine::Component {
    int updates = 0;
    void Update() override {
      // Counted before the throw, so the final 3 shows that the component goes on being updated
      // after each exception.
      ++updates;
      throw engine::Missing("SoilManageris nothing");
    }
  };
  auto& t = runtime.CreateObject("t").AddComponent<Thrower>();
  EXPECT_NO_THROW(Frames(3));
  EXPECT_EQ(t.updates, 3);
}

}  // namespace

namespace {

TEST_F(ObjectTest, ADragOverTheWorldPansInsteadOfTapping) {
  int taps = 0;
  engine::Vec2 panned;
  // Sums the steps. The final total of {40, -10} equals the whole way from press to release, so
  // nothing is lost before the drag is recognised, and the wobble of 10 added nothing.
  runtime.onPan = [&](engine::Vec2 d) { panned = panned + d; };
  GameObject& cell = runtime.CreateObject("cell");
  cell.AddComponent<engine::TouchItem>(engine::Vec2{96, 96}).onTap = [&](engine::TouchItem&) {
    ++taps;
  };
  using K = engine::InputEvent::Kind;
  backend.queued = {{K::Press, 0, 0, 0}, {K::Move, 10, 0, 0}, {K::Release, 10, 0, 0}};
  Frames(1);
  EXPECT_EQ(taps, 1) << "a small wobble is still a tap";
  backend.queued = {
      {K::Press, 0, 0, 0}, {K::Move, 30, 0, 0}, {K::Move, 40, -10, 0}, {K::Release, 40, -10, 0}};
  Frames(1);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(panned, (engine::Vec2{40, -10}));
}

}  // namespace

namespace {

TEST_F(ObjectTest, TwoFingersPinchingOnTheWorldZoomAboutTheirMiddleAndTapNothing) {
  int taps = 0;
  float zoomed = 1;
  engine::Vec2 about;
  runtime.onPan = [](engine::Vec2) { ADD_FAILURE() << "a pinch does not pan"; };
  runtime.onZoom = [&](float factor, engine::Vec2 at) {
    // Multiplied up, so the result is the same whether the zoom is reported in one step or
    // several.
    zoomed *= factor;
    about = at;
  };
  GameObject& cell = runtime.CreateObject("cell");
  cell.AddComponent<engine::TouchItem>(engine::Vec2{400, 400}).onTap = [&](engine::TouchItem&) {
    ++taps;
  };
  using K = engine::InputEvent::Kind;
  // 100 apart, then 200 apart: twice as close, about the middle of the fingers.
  backend.queued = {{K::Press, -50, 0, 1},
                    {K::Press, 50, 0, 2},
                    {K::Move, 150, 0, 2},
                    {K::Release, 150, 0, 2},
                    {K::Release, -50, 0, 1}};
  Frames(1);
  EXPECT_FLOAT_EQ(zoomed, 2);
  // The fingers end at -50 and 150, so their middle is 50, not the 0 they started around.
  EXPECT_EQ(about, (engine::Vec2{50, 0}));
  EXPECT_EQ(taps, 0);
  // A zoom step from the keys or the wheel.
  backend.queued = {{K::Zoom, 10, 20, 0, -2}};
  Frames(1);
  // An amount of -2 means two steps out, so the zoom of 2 left by the pinch is divided by the step
  // twice.
  EXPECT_NEAR(zoomed, 2 / (runtime.input().zoomStep * runtime.input().zoomStep), 1e-5);
  EXPECT_EQ(about, (engine::Vec2{10, 20}));
}

TEST_F(ObjectTest, WorldThingsOutsideTheViewAreNotDrawn) {
  auto sprite = [&](const std::string& name, float x, float y) {
    GameObject& o = runtime.CreateObject(name);
    o.SetLocalPosition(x, y);
    o.AddComponent<engine::FillRect>(engine::Vec2{96, 96}, engine::Color{});
  };
  sprite("inside", 0, 0);
  sprite("edge", 400, 0);  // overlaps the right edge of the 720-wide view
  sprite("far", 3000, 0);
  sprite("below", 0, -800);
  // The edge sprite spans 352 to 448 and the view ends at 360, so 8 units of it still show. "far"
  // and "below" lie wholly outside.
  EXPECT_EQ(runtime.BuildDrawList().commands.size(), 2u);
  runtime.camera().center = {3000, 0};
  EXPECT_EQ(runtime.BuildDrawList().commands.size(), 1u);
}

}  // namespace

namespace {

TEST_F(ObjectTest, CanvasObjectsStayPutWhenTheNestViewMoves) {
  GameObject& canvas = runtime.CreateObject("canvas");
  canvas.SetLayer(engine::Layer::Canvas);
  // Created after the canvas got its layer, and takes that layer from its parent without being set
  // itself.
  GameObject& button = runtime.CreateObject("back", &canvas);
  button.SetLocalPosition(-300, 580);
  button.AddComponent<engine::TouchItem>(engine::Vec2{88, 88});
  EXPECT_EQ(button.layer(), engine::Layer::Canvas);
  runtime.camera().center = {2000, -3000};
  // The same point is hit although the camera is far away, so canvas objects are tested without
  // the camera's offset.
  EXPECT_NE(runtime.HitTest({-300, 580}), nullptr);
}

}  // namespace

namespace {

TEST_F(ObjectTest, KindsWithoutUpdateLeaveTheFrameButKindsWithOneKeepUpdatingWhenShown) {
  struct Quiet : engine::Component {};
  struct Busy : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
  };
  runtime.CreateObject("quiet").AddComponent<Quiet>();
  GameObject& panel = runtime.CreateObject("panel");
  panel.SetActive(false);
  GameObject& row = runtime.CreateObject("row", &panel);
  // A component without an Update shares the object with one that has it, so dropping the first
  // from the frame must not take the second along.
  row.AddComponent<Quiet>();
  Busy& busy = row.AddComponent<Busy>();
  Frames(3);
  EXPECT_EQ(busy.updates, 0);
  panel.SetActive(true);
  Frames(3);
  EXPECT_EQ(busy.updates, 3);
  Busy& later = runtime.CreateObject("later").AddComponent<Busy>();
  Frames(2);
  // An object made after frames have already run still gets its update in both of them, the first
  // included.
  EXPECT_EQ(later.updates, 2);
}

}  // namespace
