#pragma once
// The ant library: a grid of the 29 kinds with their counts, a detail view of one kind with
// its actions, and the panel that announces a newly discovered kind.

#include <vector>

#include "ants/ant_type.h"
#include "engine/components.h"
#include "engine/object.h"
#include "engine/singleton_behaviour.h"

namespace ants {

using Assets::GameScript::Items::AntType::AntTypeS;

/// Where grid entry i (0 to 28, in ascending order of kind) stands in the grid's parent:
/// three columns 189 apart, rows 167 apart going down.
engine::Vec3 LibraryItemPosition(int i);

/// The library and the discovery panel (one live instance in the nest).
class LibraryManager : public engine::SingletonBehaviour<LibraryManager> {
 public:
  /// The library panel.
  engine::Ref<engine::GameObject> libraryPanel;
  /// Parent of the grid entries.
  engine::Ref<engine::GameObject> libraryContent;
  /// Detail view: the kind's picture, name and explanation.
  engine::Ref<engine::SpriteRenderer> libraryExplanationIcon;
  engine::Ref<engine::Label> libraryNameText;
  engine::Ref<engine::Label> libraryExplanationText;
  /// The discovery panel with the new kind's picture, name and explanation.
  engine::Ref<engine::GameObject> discoveryPanel;
  engine::Ref<engine::SpriteRenderer> discoveryExplanationIcon;
  engine::Ref<engine::Label> discoveryText;
  engine::Ref<engine::Label> discoveryExplanationText;
  /// Detail view: the kind's move speed, attack power and work speed.
  engine::Ref<engine::Label> moveAbilityText;
  engine::Ref<engine::Label> attackAbilityText;
  engine::Ref<engine::Label> workingAbilityText;
  /// The grid entries now shown, in order of kind.
  std::vector<engine::Ref<engine::GameObject>> libraryItems;
  /// The kind in the detail view.
  AntTypeS librayChoiceAnt = AntTypeS::Quene;
  /// The grid entry template: carries a LibraryItem and a sprite.
  engine::Ref<engine::GameObject> originalLibraryItem;
  /// Detail view: choose an ant of the kind, create one from two ingredients, or (for a kind
  /// not yet discovered) be granted one.
  engine::Ref<engine::GameObject> choiceLibraryBtn;
  engine::Ref<engine::GameObject> createLibraryBtn;
  engine::Ref<engine::GameObject> buyLibraryBtn;
  /// The glow behind the grid entry of the kind in the detail view; may be missing.
  engine::Ref<engine::GameObject> libraryChoiceMark;
  /// Shows how many of the 29 kinds are discovered; may be missing.
  engine::Ref<engine::Label> discoveredCountText;
  /// The detail view, laid over the grid while a kind is looked at; may be missing (then the
  /// detail view is always shown).
  engine::Ref<engine::GameObject> libraryDetailView;

  /// Registers the manager, lets the roster's calls and the library button reach it; opening
  /// the library rebuilds the grid and shows the chosen kind's page over it (a new colony's:
  /// the queen's), whose back button leads to the grid.
  void Awake() override;

  /// Rebuilds the grid from scratch: one entry per kind with its live count; a kind not yet
  /// discovered shows as a dark silhouette.
  void SetLibraryItem();
  /// Shows a kind in the detail view: picture, name, figures, and either its explanation with
  /// the choose and create buttons (discovered; create greyed for a kind no recipe makes) or
  /// "DISABLE_ANT_EXPLANATION" with the grant button.
  void ChangeLibraryItem(AntTypeS type);
  /// Shows the discovery panel for a kind.
  void ShowDiscoveryAntPanel(AntTypeS type);
  /// Hides the discovery panel.
  void CloseDiscoveryAntPanel();
  /// Hides the library.
  void CloseLibrary();
  /// Lays the detail view over the grid.
  void ShowLibraryDetail();
  /// Takes the detail view away, back to the grid.
  void CloseLibraryDetail();
  /// The choose button: the selection mode, then the first live ant of the kind not yet
  /// selected is selected; "NO_TYPE_ANT" without one, "ALL_ANT_CHOICE" when all are.
  void ChoiceLibraryAnt();
  /// The create button: an ant of the kind from two ingredient ants of the colony; the page
  /// tells which two were used up. Nothing for a kind no recipe makes.
  void CreateLibraryAnt();
  /// The grant button: adds an ant of the kind (discovering it), rebuilds the grid and
  /// refreshes the detail view.
  void BuyLibraryAnt();

 private:
  void PlaceChoiceMark();
  void ShowWarningText(const char* key);
};

}  // namespace ants
