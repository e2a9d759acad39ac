#include "engine/web/page_store_channel.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

// Defined in web/page/store_library.js.
extern "C" {
char* formicary_store_snapshot();
int formicary_store_write(const char* batch);
char* formicary_store_take_finished();
}

namespace engine::web {
namespace {

class PageStoreChannel final : public StoreChannel {
 public:
  std::optional<std::string> Snapshot() override {
    char* text = formicary_store_snapshot();
    if (text == nullptr) return std::nullopt;
    std::string snapshot(text);
    std::free(text);
    return snapshot;
  }
  int Write(const std::string& batch) override { return formicary_store_write(batch.c_str()); }
  std::vector<std::pair<int, std::string>> TakeFinished() override {
    std::vector<std::pair<int, std::string>> finished;
    char* text = formicary_store_take_finished();
    if (text == nullptr) return finished;
    const auto list = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    if (!list.is_array()) return finished;
    for (const auto& entry : list)
      if (entry.is_array() && entry.size() == 2 && entry[0].is_number_integer() &&
          entry[1].is_string())
        finished.emplace_back(entry[0].get<int>(), entry[1].get<std::string>());
    return finished;
  }
};

}  // namespace

std::unique_ptr<StoreChannel> MakePageStoreChannel() {
  return std::make_unique<PageStoreChannel>();
}

}  // namespace engine::web
