/*
 * Passes the store's texts between C++ and the page's script functions. Outgoing texts are lent as
 * C strings for the length of the call; incoming ones are malloc buffers, copied and then freed
 * here. The channel keeps no state of its own, so what has finished is known only by asking the
 * page.
 */
#include "engine/web/page_store_channel.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

// Defined in web/page/store_library.js.
extern "C" {
char* formicary_store_snapshot();
int formicary_store_write(const char* batch);
char* formicary_store_take_finished();
char* formicary_store_damage();
int formicary_backup_kept();
char* formicary_backup_snapshot();
int formicary_backup_write(const char* text);
void formicary_backup_remove();
}

namespace engine::web {
namespace {

// A text the page made with malloc, or none for a null pointer.
std::optional<std::string> TakeText(char* text) {
  if (text == nullptr) return std::nullopt;
  std::string taken(text);
  std::free(text);
  return taken;
}

class PageStoreChannel final : public StoreChannel {
 public:
  std::optional<std::string> Snapshot() override { return TakeText(formicary_store_snapshot()); }
  int Write(const std::string& batch) override { return formicary_store_write(batch.c_str()); }
  std::vector<std::pair<int, std::string>> TakeFinished() override {
    std::vector<std::pair<int, std::string>> finished;
    char* text = formicary_store_take_finished();
    if (text == nullptr) return finished;
    // With exceptions off, malformed text parses to a discarded value, which is no array and so
    // gives an empty list. The parsed value holds its own copies, so the buffer can be freed right
    // after.
    const auto list = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    if (!list.is_array()) return finished;
    // Entries of another shape are skipped singly: [[7,"a"],[8]] still yields 7 with "a".
    for (const auto& entry : list)
      if (entry.is_array() && entry.size() == 2 && entry[0].is_number_integer() &&
          entry[1].is_string())
        finished.emplace_back(entry[0].get<int>(), entry[1].get<std::string>());
    return finished;
  }
  // A null pointer and an empty text read the same here, unlike in Snapshot.
  std::string Damage() override { return TakeText(formicary_store_damage()).value_or(""); }
  bool KeepsBackup() override { return formicary_backup_kept() != 0; }
  std::optional<std::string> BackupSnapshot() override {
    return TakeText(formicary_backup_snapshot());
  }
  bool WriteBackup(const std::string& text) override {
    return formicary_backup_write(text.c_str()) != 0;
  }
  void RemoveBackup() override { formicary_backup_remove(); }
};

}  // namespace

std::unique_ptr<StoreChannel> MakePageStoreChannel() {
  return std::make_unique<PageStoreChannel>();
}

}  // namespace engine::web
