#include "art/art.h"
#include "engine/kvstore.h"
#include "engine/runtime.h"
#include "frame/daily_colony.h"
#include "frame/start_scene_btn.h"
#include "scenes/records_panel.h"
#include "scenes/scene_builders.h"
#include "scenes/settings_parts.h"
#include "scenes/title_version_check.h"
#include "ui/language_manager.h"
#include "ui/ui_kit.h"

namespace scenes {
namespace {

// Continue with nothing to continue: greyed, though a tap still says why.
void LookDisabled(engine::Button& button) {
  static constexpr engine::Color kGrey{150, 140, 132, 255};
  static constexpr engine::Color kPressed{120, 112, 106, 255};
  auto tint = [](engine::TouchItem& item, engine::Color color) {
    if (auto* sprite = item.gameObject().GetComponent<engine::SpriteRenderer>())
      sprite->color = color;
  };
  tint(button, kGrey);
  button.onPress = [tint](engine::TouchItem& item, engine::Vec2) { tint(item, kPressed); };
  button.onRelease = [tint](engine::TouchItem& item, engine::Vec2) { tint(item, kGrey); };
  for (engine::GameObject* child : button.gameObject().children())
    if (auto* caption = child->GetComponent<engine::Label>()) caption->color = {214, 204, 190, 255};
}

// Today's colony: its name, and below it the date it plays with that date's best so far.
void BuildTodaysColonyButton(engine::Runtime& runtime, engine::GameObject& canvas,
                             frame::StartSceneBtn& handler, engine::Vec2 size, float y) {
  auto& button = ui::AddButton(canvas, "todaysColonyButton", "StartSceneBtn.StartTodaysColony",
                               size, {0, y, 0}, ui::MainLook(),
                               ui::Call(handler, &frame::StartSceneBtn::StartTodaysColony));
  ui::AddLocalizedLabel(button.gameObject(), "todaysColonyText", "TITLE_TODAYS_COLONY", 40,
                        {size.x - 36, 50}, {0, 14, -1}, ui::palette::kCream);
  const std::string date = frame::LocalDateText(runtime.wallClock().NowUtcMillis());
  std::string line = date;
  if (const ui::LanguageManager* texts = ui::LanguageManager::Instance()) {
    const auto best = runtime.store() ? frame::DailyBestOn(*runtime.store(), date) : std::nullopt;
    line = best ? texts->Format("TITLE_TODAYS_BEST", date, *best)
                : texts->Format("TITLE_TODAYS_NEW", date);
  }
  ui::AddLabel(button.gameObject(), "todaysColonyDateText", line, ui::kLeastTextSize,
               {size.x - 36, 30}, {0, -28, -1}, {236, 246, 222, 255});
}

// Asked before a new colony replaces the saved one; the nest's time is not running here, but
// the question holds game time like every question the player must answer. Keeping the colony
// is the inviting answer: "No" wears the main look, the "Yes" that deletes it the quiet one.
void BuildNewGameQuestion(engine::GameObject& canvas, frame::StartSceneBtn& handler) {
  engine::GameObject& box = ui::AddDialog(canvas, "newGamePanel", {600, 420}, -30, -130);
  box.AddComponent<engine::GameTimeHold>();
  ui::AddLocalizedLabel(box, "newGameQuestionText", "NEW_GAME_QUESTION", 36, {520, 190},
                        {0, 70, -1});
  engine::Button& yes = ui::AddButton(box, "newGameYesButton", "StartSceneBtn.ConfirmNewGame",
                                      {230, 100}, {-130, -120, -1}, ui::QuietLook(),
                                      ui::Call(handler, &frame::StartSceneBtn::ConfirmNewGame));
  ui::AddCaption(yes, "newGameYesText", "NEW_GAME_YES", 36);
  engine::Button& no = ui::AddButton(box, "newGameNoButton", "StartSceneBtn.CloseNewGame",
                                     {230, 100}, {130, -120, -1}, ui::MainLook(),
                                     ui::Call(handler, &frame::StartSceneBtn::CloseNewGame));
  ui::AddCaption(no, "newGameNoText", "NEW_GAME_NO", 36);
  handler.newGamePanel = &box;
}

// The back key on the title asks whether to quit, as the nest's back key asks whether to leave
// it, in the same look: quitting loses nothing (the colony is saved whenever it is left), so
// "Yes" wears the main look here.
void BuildExitQuestion(engine::GameObject& canvas, frame::StartSceneBtn& handler) {
  engine::GameObject& box = ui::AddDialog(canvas, "exitPanel", {600, 400}, -30);
  box.AddComponent<engine::GameTimeHold>();
  ui::AddLocalizedLabel(box, "exitQuestionText", "TITLE_EXIT_QUESTION", 36, {520, 170},
                        {0, 70, -1});
  engine::Button& yes =
      ui::AddButton(box, "exitYesButton", "StartSceneBtn.ConfirmExit", {230, 100}, {-130, -110, -1},
                    ui::MainLook(), ui::Call(handler, &frame::StartSceneBtn::ConfirmExit));
  ui::AddCaption(yes, "exitYesText", "EXIT_YES", 36);
  engine::Button& no =
      ui::AddButton(box, "exitNoButton", "StartSceneBtn.CloseExit", {230, 100}, {130, -110, -1},
                    ui::QuietLook(), ui::Call(handler, &frame::StartSceneBtn::CloseExit));
  ui::AddCaption(no, "exitNoText", "EXIT_NO", 36);
  handler.exitPanel = &box;
}

// The back key closes what lies on top first (the settings or the language popup, the update
// popup, a question), and only on the bare title asks whether to quit. The how-to-play card,
// when open, takes the back key before all of them.
void WireBackKey(engine::Runtime& runtime, frame::StartSceneBtn& handler, ui::SettingPopup& popup,
                 services::VersionCheck& versionCheck, RecordsPanel& recordsPanel) {
  const auto open = [](const engine::Ref<engine::GameObject>& panel) {
    const engine::GameObject* live = panel.Get();
    return live && live->activeSelf();
  };
  engine::Ref<frame::StartSceneBtn> self(&handler);
  engine::Ref<ui::SettingPopup> settings(&popup);
  engine::Ref<services::VersionCheck> update(&versionCheck);
  engine::Ref<RecordsPanel> records(&recordsPanel);
  runtime.onEscape = [open, self, settings, update, records] {
    if (RecordsPanel* live = records.Get(); live && open(live->page)) return live->Close();
    if (ui::SettingPopup* live = settings.Get()) {
      if (open(live->languagePopupPanel)) return live->CloseLanguage();
      if (open(live->settingPopupPanel)) return live->CloseSetting();
    }
    if (services::VersionCheck* live = update.Get(); live && open(live->popupVersionChecker))
      return live->CancelUpdate();
    if (frame::StartSceneBtn* live = self.Get()) live->BackKey();
  };
}

}  // namespace

// The title stands on a cross-section of earth: the name in the dusk sky, the queen in her
// chamber, the three choices below her, the settings in the corner. The settings popup (with
// the language choice, offered here where a reload loses nothing) also sends a title opened
// without the texts to the boot scene.
void BuildStartScene(engine::Runtime& runtime) {
  ResetSceneInput(runtime);
  engine::GameObject& canvas = ui::MakeCanvas(runtime);
  ui::SettingPopup& popup = scenes::BuildSettingPopup(runtime, canvas, true);
  ui::AddUiSprite(canvas, "background", art::ui_sprite::kTitleBackground,
                  {engine::kCanvasWidth, engine::kCanvasHeight}, {0, 0, 50});

  ui::AddLabel(canvas, "titleText", "Formicary", 96, {660, 140}, {0, 500, 0}, ui::palette::kInk);
  ui::AddLocalizedLabel(canvas, "subtitleText", "TITLE_SUBTITLE", 34, {620, 90}, {0, 410, 0},
                        {96, 56, 30, 255});
  ui::AddUiSprite(canvas, "emblem", art::ui_sprite::kTitleEmblem, {240, 240}, {0, 130, 10});

  auto& handler = runtime.CreateObject("StartSceneBtn").AddComponent<frame::StartSceneBtn>();
  const engine::Vec2 wide{460, 100};
  auto& startGame =
      ui::AddButton(canvas, "startGameButton", "StartSceneBtn.StartGame", wide, {0, -65, 0},
                    ui::MainLook(), ui::Call(handler, &frame::StartSceneBtn::StartGame));
  ui::AddCaption(startGame, "startGameText", "TITLE_NEW_GAME", 44);
  BuildTodaysColonyButton(runtime, canvas, handler, wide, -181);
  auto& resume =
      ui::AddButton(canvas, "continueButton", "StartSceneBtn.Continue", wide, {0, -297, 0},
                    ui::MainLook(), ui::Call(handler, &frame::StartSceneBtn::Continue));
  ui::AddCaption(resume, "continueText", "TITLE_CONTINUE", 44);
  auto& leave = ui::AddButton(canvas, "exitButton", "StartSceneBtn.Exit", wide, {0, -413, 0},
                              ui::QuietLook(), ui::Call(handler, &frame::StartSceneBtn::Exit));
  ui::AddCaption(leave, "exitText", "TITLE_EXIT", 44);

  BuildNewGameQuestion(canvas, handler);
  BuildExitQuestion(canvas, handler);
  RecordsPanel& records = BuildRecordsPanel(canvas);
  // A colony the store lost comes back from its backup before the title asks for one.
  if (engine::KeyValueStore* store = runtime.store()) {
    handler.CheckStore(*store);
    if (!frame::StartSceneBtn::HasSavedColony(*store)) LookDisabled(resume);
  }

  auto showSetting = ui::Call(popup, &ui::SettingPopup::ShowSetting);
  auto settingStep = ui::Call(handler, &frame::StartSceneBtn::SettingBtn);
  auto& settings = ui::AddButton(canvas, "settingButton", "StartSceneBtn.SettingBtn", {100, 100},
                                 {290, 570, 0}, ui::PlainLook(), [showSetting, settingStep] {
                                   settingStep();
                                   showSetting();
                                 });
  ui::AddIcon(settings, art::ui_sprite::kIconGear, 70);

  ui::AddPausedNotice(canvas, {0, -540, -20});
  services::VersionCheck& versionCheck = scenes::AttachVersionCheck(runtime, canvas);
  WireBackKey(runtime, handler, popup, versionCheck, records);
  ui::AddWarningPopup(canvas);
  ui::AttachSound(runtime, canvas);
}

}  // namespace scenes
