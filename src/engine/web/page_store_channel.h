#pragma once
// The browser page's IndexedDB, as the store's channel (web/page/store_library.js).

#include <memory>

#include "engine/indexed_db_store.h"

namespace engine::web {

/// The channel to the database that the page opened and read before the game started.
std::unique_ptr<StoreChannel> MakePageStoreChannel();

}  // namespace engine::web
