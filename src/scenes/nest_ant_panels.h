#pragma once
// The nest's ant panels: the selection panel, the breeding panel, the ant library and the
// discovery panel, built into panel objects that the nest scene supplies and positions.

#include <string>

#include "ants/ant_type.h"
#include "engine/components.h"
#include "engine/object.h"
#include "engine/runtime.h"

namespace ants {
class ChoiceManager;
class ChildbirthBtn;
class LibraryManager;
}  // namespace ants

namespace scenes {

/// The nest's menu panels (breeding, library) are `kMenuPanelSize` and hold their title and
/// close cross along the top; what is built into them takes the area below, centred at
/// `kMenuContentCentre` of the panel object, of size `kMenuContentSize`.
inline constexpr engine::Vec2 kMenuPanelSize{680, 672};
inline constexpr engine::Vec2 kMenuContentSize{640, 540};
inline constexpr engine::Vec3 kMenuContentCentre{0, -45, 0};
/// The part of the selection panel its slots take, centred at `kChoiceSlotsCentre` of the panel
/// object (its right end holds the pin buttons).
inline constexpr engine::Vec2 kChoiceSlotsSize{500, 120};
inline constexpr engine::Vec3 kChoiceSlotsCentre{-106, 0, 0};
/// The size of the discovery panel, a box of its own over the nest.
inline constexpr engine::Vec2 kDiscoveryPanelSize{560, 640};

/// Builds the selection panel's slots into `selectionPanel`: two slots that drop their ant when
/// tapped, the result icon and the combine button; and a "ChoiceManager" root object whose
/// manager shows them. Returns the manager.
ants::ChoiceManager& BuildChoiceSlots(engine::Runtime& runtime, engine::GameObject& selectionPanel);

/// What the breeding panel gives the roster: its two price labels.
struct ChildbirthPanel {
  ants::ChildbirthBtn* buttons = nullptr;
  engine::Label* workerPayText = nullptr;
  engine::Label* soldierPayText = nullptr;
};
/// Builds into the breeding panel's content area a worker and a soldier button, each with its
/// picture, name and price label, and the handler behind them.
ChildbirthPanel BuildChildbirthPanel(engine::Runtime& runtime, engine::GameObject& panel);

/// Builds into the library panel's content area the discovered count and the scrolling grid,
/// with the detail view and its three actions laid over the grid (and a back button at the
/// panel's top-left corner) while a kind is looked at; builds the discovery panel into
/// `discoveryPanel` (a box with its own shade over the nest, hidden until a kind is
/// discovered); and a "LibraryManager" root object whose manager runs both. Returns the
/// manager.
ants::LibraryManager& BuildLibraryPanel(engine::Runtime& runtime, engine::GameObject& libraryPanel,
                                        engine::GameObject& discoveryPanel);

/// Taps the library's grid entry of a kind as a player would: back from a kind's page to the
/// grid, the entry scrolled into view, then tapped. Returns "" or what kept the tap from
/// happening.
std::string TapLibraryEntry(engine::Runtime& runtime,
                            Assets::GameScript::Items::AntType::AntTypeS type);

}  // namespace scenes
