#pragma once
// The expedition map's objects, and the nest's colony count and countdown.

#include "engine/object.h"
#include "engine/runtime.h"

namespace scenes {

/// Fills the map scene under `canvas`: the meadow with the colony markers (template, parent,
/// focus icon), the "no colony" notice, the raid timer and the raid result, the colony panel,
/// the party panel (entries, the kind in focus, steps 1/5/10, add and remove, strength, the
/// attack question) and the way home; and the MapEnemyManager, MapAntManager and
/// MapMenuManager objects. Call it before the map's save manager is created.
void BuildMap(engine::Runtime& runtime, engine::GameObject& canvas);

/// The map's start step after the save manager has loaded: the markers (and a raid under way),
/// then the party entries. Call it after creating the map's save manager, as the last object.
void BuildMapStartStep(engine::Runtime& runtime);

/// Puts on the nest's `canvas` the colony count, the countdown to the next colony and the raid
/// timer, and creates the nest's "EnemyCropsManager" object that drives them. Call it before
/// the nest's save manager is created.
void BuildNestColonyStatus(engine::Runtime& runtime, engine::GameObject& canvas);

}  // namespace scenes
