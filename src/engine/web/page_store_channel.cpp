/*
 * Forwards the store's snapshot, batch writes and failure count to C functions implemented in the
 * page's JavaScript library.
 */
#include "engine/web/page_store_channel.h"

#include <cstdlib>

// Defined in web/page/store_library.js.
extern "C" {
char* formicary_store_snapshot();
int formicary_store_write(const char* batch);
int formicary_store_take_failures();
}

namespace engine::web {
namespace {

class PageStoreChannel final : public StoreChannel {
 public:
  std::optional<std::string> Snapshot() override {
    char* text = formicary_store_snapshot();
    // Null becomes nullopt, which keeps it apart from an empty snapshot. A returned buffer belongs
    // to this caller: it is copied, then released with free.
    if (text == nullptr) return std::nullopt;
    std::string snapshot(text);
    std::free(text);
    return snapshot;
  }
  bool Write(const std::string& batch) override { return formicary_store_write(batch.c_str()); }
  int TakeFailures() override { return formicary_store_take_failures(); }
};

}  // namespace

std::unique_ptr<StoreChannel> MakePageStoreChannel() {
  return std::make_unique<PageStoreChannel>();
}

}  // namespace engine::web
