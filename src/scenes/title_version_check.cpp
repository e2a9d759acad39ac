/*
 * Builds the title's version label and update popup in code and hangs them under the canvas root
 * beside the component that drives them. Control comes back through the three buttons, each bound
 * to one operation of that component. The component in turn holds the label, the message text and
 * the popup, handed over while they are built. The title's back key reads the same popup field to
 * decide whether to cancel the update.
 */
#include "scenes/title_version_check.h"

#include <string>
#include <utility>

#include "engine/components.h"
#include "ui/localization_text.h"

namespace scenes {

using services::VersionCheck;
using services::VersionCheckSetup;
namespace {

constexpr engine::Color kShade{0, 0, 0, 170};
constexpr engine::Color kBox{74, 52, 36, 255};
constexpr engine::Color kButton{150, 104, 58, 255};
constexpr engine::Color kText{255, 244, 222, 255};
constexpr engine::Vec2 kButtonSize{190, 100};

// The caption starts empty because its text is looked up by `captionKey`. The press handler keeps
// a Ref and a member pointer, so one helper serves all three operations.
void AddButton(engine::Runtime& runtime, engine::GameObject& parent, const std::string& name,
               const std::string& binding, const std::string& captionKey, float x, float y,
               engine::Ref<VersionCheck> check, void (VersionCheck::*operation)()) {
  engine::GameObject& button = runtime.CreateObject(name, &parent);
  button.SetLocalPosition(x, y);
  button.AddComponent<engine::FillRect>(kButtonSize, kButton);
  button.AddComponent<engine::Button>(binding, kButtonSize, [check, operation](engine::Button&) {
    // Once the component is gone the Ref yields null and a press does nothing.
    if (VersionCheck* live = check.Get()) (live->*operation)();
  });
  engine::GameObject& text = runtime.CreateObject(name + "Text", &button);
  text.SetLocalPosition(engine::Vec3{0, 0, -1});
  auto& label = text.AddComponent<engine::Label>("", 30, kButtonSize);
  label.color = kText;
  text.AddComponent<ui::LocalizationText>(captionKey);
}

}  // namespace

VersionCheck& AttachVersionCheck(engine::Runtime& runtime, engine::GameObject& canvasRoot) {
  return AttachVersionCheck(runtime, canvasRoot, VersionCheckSetup());
}

VersionCheck& AttachVersionCheck(engine::Runtime& runtime, engine::GameObject& canvasRoot,
                                 VersionCheckSetup setup) {
  // The component sits on its own object, not on the popup, so it stays active while the popup is
  // hidden.
  engine::GameObject& holder = runtime.CreateObject("VersionCheck", &canvasRoot);
  holder.SetLayer(engine::Layer::Canvas);
  VersionCheck& check = holder.AddComponent<VersionCheck>(std::move(setup));

  engine::GameObject& version = runtime.CreateObject("versionText", &canvasRoot);
  version.SetLayer(engine::Layer::Canvas);
  // Centred at x 240 and 200 wide, the label ends at 340, 20 units inside the right edge of the
  // 720-wide canvas.
  version.SetLocalPosition(engine::Vec3{240, -615, -5});
  auto& versionLabel = version.AddComponent<engine::Label>("", 26, engine::Vec2{200, 40});
  versionLabel.align = engine::TextAlign::Right;
  versionLabel.color = kText;
  check.versionText = versionLabel;

  // The popup lies over the whole title and swallows taps meant for what is behind it.
  engine::GameObject& popup = runtime.CreateObject("popupVersionChecker", &canvasRoot);
  popup.SetLayer(engine::Layer::Canvas);
  // Smaller z lies in front: -50 puts the popup before the title's questions at -30.
  popup.SetLocalPosition(engine::Vec3{0, 0, -50});
  popup.AddComponent<engine::PanelMarker>();
  popup.AddComponent<engine::FillRect>(engine::Vec2{720, 1280}, kShade);
  popup.AddComponent<engine::TouchItem>(engine::Vec2{720, 1280});

  engine::GameObject& box = runtime.CreateObject("popupVersionCheckerBox", &popup);
  box.SetLocalPosition(engine::Vec3{0, 0, -1});
  box.AddComponent<engine::FillRect>(engine::Vec2{640, 440}, kBox);

  engine::GameObject& message = runtime.CreateObject("popupVersionCheckerText", &box);
  message.SetLocalPosition(engine::Vec3{0, 70, -1});
  auto& messageLabel = message.AddComponent<engine::Label>("", 34, engine::Vec2{580, 220});
  messageLabel.color = kText;
  check.popupVersionCheckerText = messageLabel;

  const engine::Ref<VersionCheck> ref(check);
  // Buttons 190 wide at -205, 0 and 205 span -300 to 300, leaving gaps of 15 and a margin of 20 in
  // the 640-wide box.
  AddButton(runtime, box, "GoStoreButton", "VersionCheck.GoStore", "VERSION_GO_STORE", -205, -130,
            ref, &VersionCheck::GoStore);
  AddButton(runtime, box, "GoNewGameButton", "VersionCheck.GoNewGame", "VERSION_NEW_GAME", 0, -130,
            ref, &VersionCheck::GoNewGame);
  AddButton(runtime, box, "CancelUpdateButton", "VersionCheck.CancelUpdate", "VERSION_CANCEL", 205,
            -130, ref, &VersionCheck::CancelUpdate);

  popup.SetActive(false);
  check.popupVersionChecker = popup;
  return check;
}

}  // namespace scenes
