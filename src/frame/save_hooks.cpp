/*
 * Links the ways out of a scene to its save manager and turns save results into words for the
 * player. A save's StoreFailure comes back from SaveNest or SaveOnClose, AfterSave picks the
 * continuation that fits it, and TellSaveFailed reports a failure under the key from
 * SaveFailedKey. In the other direction, the notice a load left in the store reaches
 * TellSaveNotice, and SaveNoticeText translates it line by line.
 */
#include "frame/save_hooks.h"

#include <vector>

#include "engine/log.h"
#include "engine/scene_type.h"
#include "frame/map_save_load_manager.h"
#include "frame/save_load_manager.h"
#include "ui/ctrl_show_wng_msg.h"

namespace frame {

engine::StoreFailure SaveNest(engine::Runtime& runtime) {
  // Save runs with its default keepBackup, so a successful flush also renews the backup. A missing
  // manager yields none, which callers cannot tell from a finished save.
  if (SaveLoadManager* saver = SaveLoadManager::Instance(runtime)) return saver->Save();
  return engine::StoreFailure::none;
}

engine::StoreFailure SaveOnClose(engine::Runtime& runtime) {
  if (runtime.SceneName() == engine::SceneType::MAIN) return SaveNest(runtime);
  if (runtime.SceneName() == engine::SceneType::MAP) {
    if (MapSaveLoadManager* saver = MapSaveLoadManager::Instance(runtime)) {
      // The nest's Start loads the saved colony only when this is 1 and deletes it otherwise, so
      // the mark is set before the map saves.
      runtime.Store().SetInt("StarMode", 1);
      return saver->Save();
    }
  }
  return engine::StoreFailure::none;
}

void AfterSave(engine::Component& caller, engine::StoreFailure why, std::function<void()> leave,
               std::function<void(engine::StoreFailure)> stay) {
  if (why != engine::StoreFailure::none) {
    stay(why);
    return;
  }
  // A store that can only be read was told once at the title; the way out goes on as if saved.
  if (caller.runtime().Store().ReadOnly()) {
    leave();
    return;
  }
  // The callback may run after the caller is gone, so it holds a Ref to test rather than the
  // reference itself.
  const engine::Ref<engine::Component> alive(caller);
  caller.runtime().Store().WhenWritten(
      [alive, leave = std::move(leave), stay = std::move(stay)](engine::StoreFailure landed) {
        if (!alive) return;
        if (landed == engine::StoreFailure::none) {
          leave();
        } else {
          stay(landed);
        }
      });
}

const char* SaveFailedKey(engine::StoreFailure why) {
  switch (why) {
    case engine::StoreFailure::diskFull:
      return "SAVE_FAILED_DISK_FULL";
    case engine::StoreFailure::locked:
      return "SAVE_FAILED_LOCKED";
    case engine::StoreFailure::readOnly:
      return "SAVE_FAILED_READ_ONLY";
    // Any other value, none included, gets the general key, so the result is never null.
    default:
      return "SAVE_FAILED";
  }
}

void TellSaveFailed(engine::Component& caller, engine::StoreFailure why) {
  engine::Log::Warning(std::string("the colony could not be saved: ") + SaveFailedKey(why));
  ui::ShowNotice(caller, SaveFailedKey(why));
}

void TellSaveFailed(engine::Runtime& runtime, engine::StoreFailure why) {
  engine::Component* saver = nullptr;
  if (runtime.SceneName() == engine::SceneType::MAIN) saver = SaveLoadManager::Instance(runtime);
  if (runtime.SceneName() == engine::SceneType::MAP) saver = MapSaveLoadManager::Instance(runtime);
  // Dereferencing gives a Component, which selects the overload above. Without a manager in the
  // scene, the log alone carries the failure.
  if (saver)
    engine::Guarded("save failure", [&] { TellSaveFailed(*saver, why); });
  else
    engine::Log::Warning(std::string("the colony could not be saved: ") + SaveFailedKey(why));
}

namespace {

// The words the notice of changed values gives each value a player would notice.
std::string NoticedName(const ui::LanguageManager& texts, const std::string& what) {
  // Several names may share one key: "colonies" and "enemyCropsData" both give MENDED_COLONIES, so
  // NoticedNames has to drop repeats.
  static const std::pair<const char*, const char*> kNames[] = {
      {"foodCount", "MENDED_FOOD"},
      {"starCount", "MENDED_STARS"},
      {"soilCount", "MENDED_SOIL"},
      {"dayCount", "MENDED_DAY"},
      {"foodLevel", "MENDED_LEVEL"},
      {"lastDayTime", "MENDED_TIME"},
      {"colonies", "MENDED_COLONIES"},
      {"raid", "MENDED_RAID"},
      {"enemyCropsData", "MENDED_COLONIES"},
      {"attackAntsS", "MENDED_RAID"},
      {"antData", "MENDED_ANTS"},
      {"DiscoveryDate", "MENDED_KINDS"},
      {"foodData", "MENDED_FOODS"},
      {"enemyData", "MENDED_ENEMIES"},
      {"buildingData", "MENDED_BUILDINGS"}};
  for (const auto& [name, key] : kNames)
    if (what == name) return texts.GetText(key);
  // A name outside the table gives an empty string, and NoticedNames leaves it out.
  return {};
}

// "a,b,c" as the player's words, "food, day, stars".
std::string NoticedNames(const ui::LanguageManager& texts, const std::string& list) {
  std::string names;
  // For "raid,foodCount" (14 characters) from goes 0, 5, 15 and the loop ends. At from == size,
  // substr still returns an empty name, which adds nothing.
  for (std::size_t from = 0; from <= list.size();) {
    std::size_t comma = list.find(',', from);
    if (comma == std::string::npos) comma = list.size();
    const std::string name = NoticedName(texts, list.substr(from, comma - from));
    // Separators around both strings make only whole entries match: "ants" is not taken as present
    // because "red ants" is.
    if (!name.empty() && (", " + names + ", ").find(", " + name + ", ") == std::string::npos)
      names += (names.empty() ? "" : ", ") + name;
    from = comma + 1;
  }
  return names;
}

}  // namespace

std::string SaveNoticeText(const std::string& notice) {
  const ui::LanguageManager* texts = ui::LanguageManager::Instance();
  if (!texts) return {};
  std::string shown;
  std::size_t from = 0;
  while (from < notice.size()) {
    std::size_t end = notice.find('\n', from);
    if (end == std::string::npos) end = notice.size();
    std::vector<std::string> fields;
    for (std::size_t at = from;;) {
      const std::size_t tab = notice.find('\t', at);
      // A tab at or past end belongs to a later line. In "older\t3\t08:15\nmended\traid" end is 13
      // and the search from 8 finds the tab at 20, so "08:15" closes the first line's fields.
      if (tab == std::string::npos || tab >= end) {
        fields.push_back(notice.substr(at, end - at));
        break;
      }
      fields.push_back(notice.substr(at, tab - at));
      at = tab + 1;
    }
    // Advanced before the continue below, so a skipped line cannot stall the loop.
    from = end + 1;
    std::string line;
    // fields holds at least one entry, and each branch checks the count before reading further
    // ones.
    if (fields[0] == "older" && fields.size() == 3)
      line = texts->Format("SAVE_OLDER_USED", fields[1], fields[2]);
    else if (fields[0] == "repaired" && fields.size() == 3)
      line = texts->Format("SAVE_REPAIRED", fields[1], fields[2]);
    else if (fields[0] == "backup" && fields.size() == 3)
      line = texts->Format("SAVE_BACKUP_USED", fields[1], fields[2]);
    else if (fields[0] == "unreadable" && fields.size() == 2)
      line = texts->Format("SAVE_UNREADABLE_KEPT", fields[1]);
    else if (fields[0] == "damagedFile" && fields.size() == 2)
      line = texts->Format("SAVE_FILE_DAMAGED_KEPT", fields[1]);
    else if (fields[0] == "mended" && fields.size() == 2 &&
             !NoticedNames(*texts, fields[1]).empty())
      line = texts->Format("SAVE_VALUES_MENDED", NoticedNames(*texts, fields[1]));
    else if (fields[0] == "readOnly" && fields.size() == 1)
      line = texts->GetText("SAVE_READ_ONLY_PLAY");
    if (line.empty()) continue;
    if (!shown.empty()) shown += '\n';
    shown += line;
  }
  return shown;
}

void TellSaveNotice(engine::Component& caller, const std::string& notice) {
  engine::Guarded("save notice", [&] {
    std::string text = SaveNoticeText(notice);
    // TellNotice deletes the stored notice before calling here, so one that yields no text is
    // dropped without a popup.
    if (!text.empty())
      ui::ShowMessage(caller, std::move(text), ui::CtrlShowWngMsg::kLongShownSeconds);
  });
}

}  // namespace frame
