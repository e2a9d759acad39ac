#pragma once
// The nest's save, as the ways out of the nest call it.

#include <functional>
#include <string>

#include "engine/components.h"
#include "engine/kvstore.h"
#include "engine/runtime.h"

namespace frame {

/// Saves the whole nest of `runtime` (every manager in the save order, then a flush) before the
/// player leaves it for the title or the map; returns why it failed (none when it was saved, or
/// when the scene has no nest to save).
engine::StoreFailure SaveNest(engine::Runtime& runtime);

/// The window was closed: the nest is saved as leaving it for the title does, the map as going
/// home does ("StarMode" 1, then the map's save). Other scenes keep nothing. Returns why the
/// save failed (none when it succeeded or there was nothing to save).
engine::StoreFailure SaveOnClose(engine::Runtime& runtime);

/// What a way out does with the save it has just made (`why` is what the save returned): `leave`
/// runs once the save has reached the storage (at once where a flush writes before it returns;
/// in a browser, when its transaction has ended), `stay` with why when it failed, then or at
/// once. Nothing runs when `caller` is gone by then.
void AfterSave(engine::Component& caller, engine::StoreFailure why, std::function<void()> leave,
               std::function<void(engine::StoreFailure)> stay);

/// The message key that tells the player why the colony could not be saved.
const char* SaveFailedKey(engine::StoreFailure why);
/// Tells the player in the scene's warning popup that the colony could not be saved, and why.
void TellSaveFailed(engine::Component& caller, engine::StoreFailure why);
/// The same, from outside the scene: through the scene's save manager, when it has one.
void TellSaveFailed(engine::Runtime& runtime, engine::StoreFailure why);
/// The text that tells the player what a start did with a damaged save, in the current
/// language: `notice` holds one finding a line, its fields separated by tabs: "older", the day
/// and time of the generation used; "repaired", the same; "backup", the day and the day's time
/// left (M:SS); "unreadable" or "damagedFile" and where the data is kept; "readOnly"; "mended"
/// and the values a load changed, comma-separated (as NoteNoticedChange names them). Lines of
/// another form are left out; empty when none is told.
std::string SaveNoticeText(const std::string& notice);
/// Shows SaveNoticeText in the scene's warning popup, long enough to read.
void TellSaveNotice(engine::Component& caller, const std::string& notice);

}  // namespace frame
