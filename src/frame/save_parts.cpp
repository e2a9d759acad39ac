/*
 * Keeps a scene's save parts sorted by its fixed order, however they arrive, and names those that
 * never joined. Add places each part by its rank, so InOrder needs no sorting, and Missing checks
 * the order's names against the parts held.
 */
#include "frame/save_parts.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log.h"

namespace frame {

std::size_t SaveParts::RankOf(std::string_view name) const {
  const auto it = std::find(order_.begin(), order_.end(), name);
  return static_cast<std::size_t>(it - order_.begin());
}

bool SaveParts::Add(SavePart part) {
  const std::size_t rank = RankOf(part.name);
  if (rank == order_.size()) {
    engine::Log::Error(fmt::format("the save has no place for a part named {}", part.name));
    return false;
  }
  // Finds either the insertion point or a part of the same name. With UserManager (rank 0) and
  // FoodManager (rank 5) joined, SoilManager (rank 2) stops at FoodManager and goes in at index 1.
  const auto at = std::find_if(parts_.begin(), parts_.end(),
                               [&](const SavePart& joined) { return RankOf(joined.name) >= rank; });
  if (at != parts_.end() && at->name == part.name) {
    engine::Log::Error(fmt::format("the {} part has already joined the save", part.name));
    return false;
  }
  parts_.insert(at, std::move(part));
  return true;
}

std::vector<std::string> SaveParts::Missing() const {
  std::vector<std::string> missing;
  for (const char* name : order_)
    if (std::none_of(parts_.begin(), parts_.end(),
                     [&](const SavePart& joined) { return joined.name == name; }))
      missing.emplace_back(name);
  return missing;
}

bool SaveParts::ReportMissing(std::string_view what) const {
  const std::vector<std::string> missing = Missing();
  if (missing.empty()) return true;
  engine::Log::Warning(fmt::format("{} has no part for {}", what, fmt::join(missing, ", ")));
  return false;
}

}  // namespace frame
