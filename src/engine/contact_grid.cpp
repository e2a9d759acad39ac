/*
 * Finds overlapping pairs in one pass over a bucket grid, so that only boxes sharing a bucket are
 * compared. Overlaps drops boxes it cannot place, sorts the rest into groups of equal layer and
 * mask, writes one entry per bucket a box covers, orders the entries by bucket and then walks the
 * group runs inside each bucket. The member vectors are working space refilled by each call, so no
 * result carries over, but two calls must not run on one grid at the same time.
 */
#include "engine/contact_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Bucket coordinates are clamped, which keeps them monotonic in the position: far-flung boxes
// share the edge buckets, and every overlap is still found.
constexpr double kMaxBucket = 1 << 15;

bool Meet(std::uint32_t layerA, std::uint32_t maskA, std::uint32_t layerB, std::uint32_t maskB) {
  return (layerA & maskB) && (layerB & maskA);
}

}  // namespace

void ContactGrid::Overlaps(const std::vector<ContactBox>& boxes, Pairs& out) {
  out.clear();
  groups_.clear();
  // Indexed by the caller's box number, skipped boxes included; their 0 is never read, because
  // order_ leaves them out.
  groupOf_.assign(boxes.size(), 0);
  order_.clear();
  float originX = std::numeric_limits<float>::max(), originY = originX, size = 0;
  for (std::uint32_t i = 0; i < boxes.size(); ++i) {
    const ContactBox& b = boxes[i];
    // One infinite or NaN coordinate would spoil the shared origin and size, and could not be
    // turned into a bucket number.
    if (!std::isfinite(b.minX) || !std::isfinite(b.maxX) || !std::isfinite(b.minY) ||
        !std::isfinite(b.maxY))
      continue;
    originX = std::min(originX, b.minX);
    originY = std::min(originY, b.minY);
    size = std::max({size, b.maxX - b.minX, b.maxY - b.minY});
    std::uint32_t g = 0;
    while (g < groups_.size() && (groups_[g].layer != b.layer || groups_[g].mask != b.mask)) ++g;
    if (g == groups_.size()) groups_.push_back({b.layer, b.mask});
    groupOf_[i] = g;
    order_.push_back(i);
  }
  if (order_.size() < 2) return;
  // When every box is a point the size is 0, and a cell of 1 avoids dividing by it.
  const double cell = size > 0 ? static_cast<double>(size) : 1.0;
  auto bucket = [&](float v, float origin) {
    return static_cast<std::uint32_t>(
        std::min(std::floor((static_cast<double>(v) - origin) / cell), kMaxBucket));
  };

  // Each box in every bucket it covers, group by group so that a stable sort by bucket leaves
  // each bucket's boxes grouped.
  std::uint32_t columns = 0, rows = 0;
  for (const std::uint32_t i : order_) {
    columns = std::max(columns, bucket(boxes[i].maxX, originX) + 1);
    rows = std::max(rows, bucket(boxes[i].maxY, originY) + 1);
  }
  entries_.clear();
  for (std::uint32_t g = 0; g < groups_.size(); ++g)
    for (const std::uint32_t i : order_) {
      if (groupOf_[i] != g) continue;
      const ContactBox& b = boxes[i];
      const std::uint32_t x0 = bucket(b.minX, originX), x1 = bucket(b.maxX, originX);
      const std::uint32_t y0 = bucket(b.minY, originY), y1 = bucket(b.maxY, originY);
      // Both ends are included: with origin 0 and cell 40, a box from 30 to 70 goes into columns 0
      // and 1.
      for (std::uint32_t y = y0; y <= y1; ++y)
        for (std::uint32_t x = x0; x <= x1; ++x) entries_.push_back({y * columns + x, g, i});
    }
  const std::uint64_t buckets = static_cast<std::uint64_t>(columns) * rows;
  sorted_.resize(entries_.size());
  // Counting takes linear time but needs a slot per bucket, so widely scattered boxes are sorted
  // by comparison instead. With 100 entries the limit is 65936 buckets. Both ways keep the group
  // order within a bucket.
  if (buckets <= 4 * entries_.size() + 65536) {
    counts_.assign(buckets + 1, 0);
    for (const Entry& e : entries_) ++counts_[e.bucket + 1];
    // After the sums, counts_[b] is where bucket b starts. Entries in buckets 0, 2, 0 give 0, 2,
    // 2, 3, so bucket 2 starts at position 2.
    for (std::size_t k = 1; k < counts_.size(); ++k) counts_[k] += counts_[k - 1];
    for (const Entry& e : entries_) sorted_[counts_[e.bucket]++] = e;
  } else {
    sorted_ = entries_;
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const Entry& a, const Entry& b) { return a.bucket < b.bucket; });
  }

  // A pair lying in several buckets is taken only in the bucket of its overlap's lowest corner.
  auto test = [&](const Entry& ea, const Entry& eb) {
    const ContactBox& a = boxes[ea.box];
    const ContactBox& b = boxes[eb.box];
    if (!(a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY)) return;
    // That corner lies in both boxes, so both have an entry in its bucket and the pair is not
    // lost.
    const std::uint32_t home = bucket(std::max(a.minY, b.minY), originY) * columns +
                               bucket(std::max(a.minX, b.minX), originX);
    if (home != ea.bucket) return;
    out.emplace_back(std::min(ea.box, eb.box), std::max(ea.box, eb.box));
  };
  for (std::size_t start = 0; start < sorted_.size();) {
    std::size_t end = start;
    while (end < sorted_.size() && sorted_[end].bucket == sorted_[start].bucket) ++end;
    // The runs of one group within this bucket.
    for (std::size_t runA = start; runA < end;) {
      std::size_t endA = runA;
      while (endA < end && sorted_[endA].group == sorted_[runA].group) ++endA;
      const Group& ga = groups_[sorted_[runA].group];
      if (Meet(ga.layer, ga.mask, ga.layer, ga.mask))
        for (std::size_t i = runA; i < endA; ++i)
          for (std::size_t j = i + 1; j < endA; ++j) test(sorted_[i], sorted_[j]);
      // Starting after run A visits two groups once; Meet gives the same answer either way round.
      for (std::size_t runB = endA; runB < end;) {
        std::size_t endB = runB;
        while (endB < end && sorted_[endB].group == sorted_[runB].group) ++endB;
        const Group& gb = groups_[sorted_[runB].group];
        if (Meet(ga.layer, ga.mask, gb.layer, gb.mask))
          for (std::size_t i = runA; i < endA; ++i)
            for (std::size_t j = runB; j < endB; ++j) test(sorted_[i], sorted_[j]);
        runB = endB;
      }
      runA = endA;
    }
    start = end;
  }
}

}  // namespace engine
