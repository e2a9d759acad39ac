/*
 * Fills the library's grid and detail view from the roster and carries out the choose, create and
 * grant actions. ChangeLibraryItem sets librayChoiceAnt, and the three actions and the choice mark
 * work on that kind, so it has to run before them for a new kind to take effect. Opening the
 * library comes in through the LibraryRebuild link made in Awake, which rebuilds the grid,
 * refreshes the chosen kind and shows its page. Creating is handed to ChoiceManager; granting adds
 * an ant directly through the roster.
 */
#include "ants/library_manager.h"

#include <fmt/format.h>

#include <string>

#include "ants/ant_manager.h"
#include "ants/choice_manager.h"
#include "ants/combination.h"
#include "ants/discovery_record.h"
#include "ants/library_item.h"
#include "ants/library_scroll_view.h"
#include "ants/status_btn.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/seam.h"
#include "frame/panel_manager.h"
#include "ui/ctrl_show_wng_msg.h"
#include "ui/language_manager.h"

namespace ants {

using Assets::GameScript::Items::AntType::kAntTypeCount;
using Assets::GameScript::Items::AntType::ToInt;

namespace {

// An undiscovered kind's entry shows only its outline.
constexpr engine::Color kSilhouette{44, 34, 28, 255};
constexpr engine::Color kInColour{255, 255, 255, 255};

// Like the two setters below, passes over a reference that holds no live object, so a widget the
// scene lacks needs no check at the call.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

void SetText(const engine::Ref<engine::Label>& label, std::string text) {
  if (engine::Label* live = label.Get()) live->text = std::move(text);
}

void SetSprite(const engine::Ref<engine::SpriteRenderer>& sprite, int index) {
  if (engine::SpriteRenderer* live = sprite.Get()) live->index = index;
}

// Builds the language key of a kind from its value: value 12 with "_NAME" gives "12_NAME".
std::string Key(AntTypeS type, const char* suffix) {
  return std::to_string(ToInt(type)) + suffix;
}

// A button that cannot act here: greyed and deaf to touches, but still in its place, so the
// page keeps its shape from kind to kind.
constexpr engine::Color kDisabledFace{150, 140, 132, 255};
constexpr engine::Color kDisabledCaption{214, 204, 190, 255};
constexpr engine::Color kCaption{255, 244, 220, 255};

// One button serves kind after kind, so both states set every property and a usable kind undoes
// the greying of the one before. Captions are looked for only on the direct children.
void SetUsable(const engine::Ref<engine::GameObject>& object, bool usable) {
  engine::GameObject* live = object.Get();
  if (!live) return;
  if (auto* button = live->GetComponent<engine::Button>()) {
    button->interactable = usable;
    button->enabled = usable;
  }
  if (auto* face = live->GetComponent<engine::SpriteRenderer>())
    face->color = usable ? kInColour : kDisabledFace;
  for (engine::GameObject* child : live->children())
    if (auto* caption = child->GetComponent<engine::Label>())
      caption->color = usable ? kCaption : kDisabledCaption;
}

}  // namespace

// The row comes from an integer division done before the cast, so it is a whole number. Entry 7 is
// in column 1 and row 2: x is 189 - 520 = -331 and y is 2 * -167 + 240.35 = -93.65.
engine::Vec3 LibraryItemPosition(int i) {
  return {static_cast<float>((i % 3) * 189 - 520), static_cast<float>(i / 3) * -167.0f + 240.35f,
          -11};
}

namespace {

// The panels' call to rebuild the library before it opens.
class LibraryRebuild : public frame::LibraryList {
 public:
  engine::Ref<LibraryManager> library;
  void SetLibraryItem() override {
    if (LibraryManager* live = library.Get()) {
      live->SetLibraryItem();
      // On the chosen kind's page, refreshed: it may have been discovered since.
      live->ChangeLibraryItem(live->librayChoiceAnt);
      live->ShowLibraryDetail();
    }
  }
};

}  // namespace

void LibraryManager::Awake() {
  // A manager that CheckInstance turns down goes no further, so it neither prepares pictures nor
  // takes over the panels' link.
  if (!CheckInstance()) return;
  // The grid's entries are made as the library opens: their pictures, in colour and as
  // outlines, where the entries will stand, are made ready beforehand while the nest plays.
  const engine::GameObject* original = originalLibraryItem.Get();
  const engine::GameObject* content = libraryContent.Get();
  const auto* picture = original ? original->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (picture && content) {
    engine::DrawList pictures;
    engine::Placement at = engine::Placement::Of(*content);
    for (int i = 0; i < kAntTypeCount; ++i)
      for (const engine::Color tint : {kInColour, kSilhouette}) {
        const engine::Vec3 local = LibraryItemPosition(i);
        // The entries have no objects yet, so their place is worked out by hand from the content's
        // position and scale: with the content at x 100 and scale 0.5, entry 0 lands at 100 - 260
        // = -160.
        const engine::Vec2 canvas{at.position.x + local.x * at.scale.x,
                                  at.position.y + local.y * at.scale.y};
        picture->Emit(pictures.commands, canvas, 1.0f, at);
        // The command just emitted comes from the template's own picture, so its index and tint
        // are replaced with this kind's; std::get relies on the last command being a sprite.
        auto& sprite = std::get<engine::DrawSprite>(pictures.commands.back().what);
        sprite.index = i * 3;
        sprite.tint = tint;
      }
    runtime().PrepareWhenIdle(std::move(pictures));
  }
  if (auto* rebuild =
          engine::LinkSeam<LibraryRebuild>(runtime(), &frame::PanelManager::libraryList))
    rebuild->library = this;
}

void LibraryManager::SetLibraryItem() {
  for (const auto& item : libraryItems)
    if (engine::GameObject* live = item.Get()) runtime().Destroy(*live);
  libraryItems.clear();
  const engine::GameObject* original = originalLibraryItem.Get();
  if (!original) {
    engine::Log::Error("LibraryManager has no grid entry template: the grid stays empty");
    return;
  }
  // Without a roster the grid is still built, with each kind as a silhouette and a count of 0.
  const AntManager* roster = AntManager::Instance();
  for (int i = 0; i < kAntTypeCount; ++i) {
    // Kind values are three apart, so entry 7 holds the kind of value 21; PlaceChoiceMark divides
    // by three to get back.
    const auto type = static_cast<AntTypeS>(i * 3);
    engine::GameObject& copy = runtime().Instantiate(*original);
    copy.SetLocalPosition({0, 0, 0});
    copy.SetLocalRotation(0);
    const bool discovered = roster && roster->haveDiscovery(type);
    if (auto* sprite = copy.GetComponentInChildren<engine::SpriteRenderer>()) {
      sprite->index = ToInt(type);
      sprite->color = discovered ? kInColour : kSilhouette;
    }
    copy.SetParent(libraryContent.Get());
    if (auto* item = copy.GetComponent<LibraryItem>()) {
      item->antType = ToInt(type);
      item->SetCount(roster ? roster->GetAntCountByType(type) : 0);
    }
    // Set once the entry has its parent, since the position is meant in the content's own space.
    copy.SetLocalPosition(LibraryItemPosition(i));
    libraryItems.emplace_back(&copy);
  }
  // Entries made this frame are clipped and kept from touches outside the window at once.
  if (const engine::GameObject* content = libraryContent.Get(); content && content->parent())
    if (auto* window = content->parent()->GetComponent<LibraryScrollView>()) window->Refresh();
  // The count follows the word, so every language reads "<word> 7 / 29".
  if (roster)
    SetText(discoveredCountText,
            fmt::format("{} {} / {}", ui::LanguageManager::Require().GetText("LIBRARY_DISCOVERED"),
                        roster->discoveryAnts.size(), kAntTypeCount));
  PlaceChoiceMark();
}

void LibraryManager::PlaceChoiceMark() {
  engine::GameObject* mark = libraryChoiceMark.Get();
  if (!mark) return;
  const engine::Vec3 at = LibraryItemPosition(ToInt(librayChoiceAnt) / 3);
  // Just behind the entry, so the entry's own picture stays on top.
  mark->SetLocalPosition({at.x, at.y, at.z + 1});
}

void LibraryManager::ChangeLibraryItem(AntTypeS type) {
  const ui::LanguageManager& language = ui::LanguageManager::Require();
  librayChoiceAnt = type;
  SetSprite(libraryExplanationIcon, ToInt(type));
  SetText(libraryNameText, language.GetText(Key(type, "_NAME")));
  const auto record = AntManager::GetAntByAntType(type);
  SetText(moveAbilityText, language.Format("MOVE_SPEED", record->moveSpeed));
  SetText(attackAbilityText, language.Format("ATTACK_POWER", record->attackPower));
  SetText(workingAbilityText, language.Format("WORKING_ABILITY", record->workSpeed));
  const AntManager* roster = AntManager::Instance();
  const bool discovered = roster && roster->haveDiscovery(type);
  SetText(libraryExplanationText,
          language.GetText(discovered ? Key(type, "_EXPLANATION") : "DISABLE_ANT_EXPLANATION"));
  SetShown(choiceLibraryBtn, discovered);
  SetShown(createLibraryBtn, discovered);
  // The queen, the worker and the soldier come from no recipe: nothing to create them from.
  SetUsable(createLibraryBtn, RecipeFor(type) != nullptr);
  SetShown(buyLibraryBtn, !discovered);
  PlaceChoiceMark();
}

void LibraryManager::ShowDiscoveryAntPanel(AntTypeS type) {
  const ui::LanguageManager& language = ui::LanguageManager::Require();
  SetShown(discoveryPanel, true);
  SetSprite(discoveryExplanationIcon, ToInt(type));
  SetText(discoveryText, language.GetText(Key(type, "_NAME")));
  SetText(discoveryExplanationText, language.GetText(Key(type, "_EXPLANATION")));
}

void LibraryManager::CloseDiscoveryAntPanel() {
  SetShown(discoveryPanel, false);
}

void LibraryManager::CloseLibrary() {
  SetShown(libraryPanel, false);
}

void LibraryManager::ShowLibraryDetail() {
  SetShown(libraryDetailView, true);
}

void LibraryManager::CloseLibraryDetail() {
  SetShown(libraryDetailView, false);
}

void LibraryManager::ShowWarningText(const char* key) {
  ui::ShowMessage(*this, ui::LanguageManager::Require().GetText(key));
}

void LibraryManager::ChoiceLibraryAnt() {
  // The mode is switched before the search, so it stays switched even when the search ends in a
  // warning.
  if (StatusBtn* status = StatusBtn::Instance()) status->FocusAnt();
  const std::vector<AntItem*> ants = AntManager::Require().GetAntByType(librayChoiceAnt);
  if (ants.empty()) {
    ShowWarningText("NO_TYPE_ANT");
    return;
  }
  for (AntItem* ant : ants)
    if (!ant->choiceFlag()) {
      ant->ChoiceAnt();
      return;
    }
  ShowWarningText("ALL_ANT_CHOICE");
}

void LibraryManager::CreateLibraryAnt() {
  ChoiceManager* choice = ChoiceManager::Instance();
  const Recipe* recipe = RecipeFor(librayChoiceAnt);
  if (!choice || !recipe) return;
  const AntTypeS type = librayChoiceAnt;
  // CombinationForDiscoveryCreate returns nothing, so success is read from the count. No recipe
  // uses its own result as an ingredient, so the ants used up cannot lower this count: with 2 ants
  // of the kind before, a success leaves 3. After a refusal the count is unchanged and no message
  // is added here.
  const int before = AntManager::Require().GetAntCountByType(type);
  choice->CombinationForDiscoveryCreate(type);
  // Two ants of the colony were used up: the page says so over the library, in the words the
  // news line below it uses.
  if (AntManager::Require().GetAntCountByType(type) > before) {
    const ui::LanguageManager& language = ui::LanguageManager::Require();
    ui::ShowMessage(*this,
                    language.Format("ANTS_COMBINED", language.GetText(Key(recipe->first, "_NAME")),
                                    language.GetText(Key(recipe->second, "_NAME")),
                                    language.GetText(Key(type, "_NAME"))));
  }
}

void LibraryManager::BuyLibraryAnt() {
  const AntTypeS type = librayChoiceAnt;
  AntManager& roster = AntManager::Require();
  if (!roster.RoomForNewAnt()) return;
  // Must be asked before AddAnt, which discovers the kind. The record is written only for a first
  // discovery in this colony, and RecordGrantedDiscovery still turns down a kind the player has
  // combined or been granted in an earlier one.
  const bool known = roster.haveDiscovery(type);
  if (roster.AddAnt(type) && !known)
    if (engine::KeyValueStore* store = runtime().store()) RecordGrantedDiscovery(*store, type);
  // Both calls are needed: the first brings the entry's colour and count up to date, the second
  // swaps the grant button for the choose and create buttons once the kind is discovered.
  SetLibraryItem();
  ChangeLibraryItem(type);
}

}  // namespace ants
