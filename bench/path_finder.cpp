// Path searches on the nest grid: the shipped search against a plain transcription of the same
// search (fresh nodes for every cell, a new heap per expansion, recursion), on three query sets:
//   surface      the new grid, start and end on row 24, 5 to 50 cells apart;
//   maze         a dug nest of long winding corridors with chambers and side passages;
//   unreachable  the same nest, ends that no walk reaches (a sealed pocket, solid soil without
//                `isEnding`): every such search explores the whole reachable nest and fails.
// Beside them, the floor: breadth-first search over the same cells, with the same rules (side
// steps over walkable cells, the end cell open with `isEnding`) and the same kind of answer (the
// handles of the cells after the start), which is the least any complete search does on these
// grids. It comes twice: written plainly, and tight (the least work such a search does here),
// which is the one the shipped search is held to.
//
// After the Google Benchmark runs it prints, per set, the mean length of the paths found, the
// median time per search of each, the shipped search's times over the two floors, and the heap
// allocations per search counted in steady state.

#include <benchmark/benchmark.h>

#include "quiet_backend.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "../tests/terrain/reference_path_finder.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "scenes/nest_soil.h"
#include "terrain/path_finder.h"
#include "terrain/working_manager.h"

// Every allocation of the program is counted by replacing the global operator new; GCC cannot
// see that the replacement pairs malloc with free and would warn wherever it inlines one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long long> gAllocations{0};

}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using terrain::SoilItem;
using State = SoilItem::SoilState;

using bench::QuietBackend;

struct Query {
  SoilItem* start;
  SoilItem* end;
  bool isEnding;
};

enum class QuerySet { Surface, Maze, Unreachable };
const char* Name(QuerySet set) {
  switch (set) {
    case QuerySet::Surface:
      return "surface";
    case QuerySet::Maze:
      return "maze";
    case QuerySet::Unreachable:
      return "unreachable";
  }
  return "?";
}

class Nest {
 public:
  Nest() : runtime(backend, nullptr, nullptr) {
    engine::Log::SetEcho(false);
    runtime.RegisterScene("nest", [](engine::Runtime& rt) { scenes::BuildSoil(rt); });
    runtime.LoadSceneNow("nest");
    grid = terrain::SoilManager::Instance();
  }

  SoilItem& Cell(int x, int y) { return *grid->getSoil(x, y); }
  bool Walkable(int x, int y) const {
    return grid->map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
  }
  void Dig(int x0, int y0, int x1, int y1) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) Cell(x, y).SetState(State::diged);
  }

  void Fresh() {
    for (int x = 0; x < terrain::kSoilWidth; ++x)
      for (int y = 0; y < terrain::kSoilHeight; ++y)
        Cell(x, y).SetState(y > 24 ? State::filled : State::diged);
  }

  // Corridors every four rows from row 28 down to row 64, joined at alternate ends into one long
  // winding tunnel that opens to the surface by a shaft at column 30; chambers along the
  // corridors, short side passages, and a sealed pocket no tunnel reaches.
  void Maze() {
    Fresh();
    Dig(30, 25, 30, 28);
    for (int row = 28, turn = 0; row <= 64; row += 4, ++turn) {
      Dig(3, row, 57, row);
      if (row + 4 <= 64) {
        const int x = turn % 2 == 0 ? 57 : 3;
        Dig(x, row, x, row + 4);
      }
    }
    std::mt19937 random(5);
    std::uniform_int_distribution<int> column(6, 54), corridor(0, 9);
    for (int i = 0; i < 14; ++i) {
      const int x = column(random), row = 28 + 4 * corridor(random);
      Dig(x - 1, row - 2, x + 1, row);  // a chamber above the corridor
    }
    for (int i = 0; i < 20; ++i) {
      const int x = column(random), row = 28 + 4 * corridor(random);
      if (row + 2 <= 69) Dig(x, row + 1, x, row + 2);  // a dead end below it
    }
    Dig(58, 67, 59, 68);  // sealed pocket
    ClearWork();
  }

  std::vector<Query> Queries(QuerySet set) {
    std::mt19937 random(11);
    std::vector<Query> queries;
    if (set == QuerySet::Surface) {
      Fresh();
      std::uniform_int_distribution<int> column(0, 60), gap(5, 50);
      while (queries.size() < 200) {
        const int a = column(random), b = a + (random() % 2 ? 1 : -1) * gap(random);
        if (b < 0 || b > 60) continue;
        queries.push_back({&Cell(a, 24), &Cell(b, 24), (queries.size() % 2) == 0});
      }
      return queries;
    }
    Maze();
    std::vector<SoilItem*> walkable;
    for (int x = 0; x < terrain::kSoilWidth; ++x)
      for (int y = 25; y < 58; ++y)  // the sealed pocket lies below
        if (Walkable(x, y)) walkable.push_back(&Cell(x, y));
    std::uniform_int_distribution<std::size_t> pick(0, walkable.size() - 1);
    if (set == QuerySet::Maze) {
      while (queries.size() < 200) {
        SoilItem* a = walkable[pick(random)];
        SoilItem* b = walkable[pick(random)];
        if (a != b) queries.push_back({a, b, (queries.size() % 2) == 0});
      }
      return queries;
    }
    std::uniform_int_distribution<int> column(0, 60);
    while (queries.size() < 60) {
      SoilItem* a = walkable[pick(random)];
      switch (queries.size() % 3) {
        case 0:
          queries.push_back({a, &Cell(58, 67), true});
          break;
        case 1:
          queries.push_back({a, &Cell(59, 68), false});
          break;
        default:  // solid soil, and not asked for work: never walkable
          queries.push_back({a, &Cell(column(random), 69), false});
          break;
      }
    }
    return queries;
  }

  QuietBackend backend;
  engine::Runtime runtime;
  terrain::SoilManager* grid = nullptr;

 private:
  void ClearWork() {
    if (auto* working = runtime.FindObjectOfType<terrain::WorkingManager>()) working->Clear();
  }
};

Nest& SharedNest() {
  static Nest nest;
  return nest;
}

// The grid a query set runs on is laid when the set is first asked for.
const std::vector<Query>& QueriesFor(QuerySet set) {
  static QuerySet laid = QuerySet::Surface;
  static std::vector<Query> queries[3];
  static bool made[3] = {};
  Nest& nest = SharedNest();
  const auto i = static_cast<std::size_t>(set);
  const bool sameGrid = (set == QuerySet::Surface) == (laid == QuerySet::Surface);
  if (!made[i] || !sameGrid) {
    queries[i] = nest.Queries(set);
    made[i] = true;
    laid = set;
    for (std::size_t j = 0; j < 3; ++j)
      if (j != i && ((j == 0) != (i == 0))) made[j] = false;
  }
  return queries[i];
}

std::size_t Shipped(const Query& q, Astar::Path& path) {
  Astar::PathFinder finder(*SharedNest().grid, q.start, q.end, q.isEnding);
  finder.FindPath(path);
  return path.size();
}

// The plain breadth-first search: one queue of cell indices and a parent per cell, whose
// visited marks are a stamp per search rather than a cleared array.
std::size_t BreadthFirst(const Query& q, Astar::Path& path) {
  static std::vector<int> parent(terrain::kSoilCount), queue(terrain::kSoilCount);
  static std::vector<unsigned> seen(terrain::kSoilCount);
  static unsigned stamp = 0;
  const terrain::SoilManager& grid = *SharedNest().grid;
  path.clear();
  if (q.start == q.end) return 0;
  ++stamp;
  constexpr int kH = terrain::kSoilHeight;
  const int start = q.start->X * kH + q.start->Y, end = q.end->X * kH + q.end->Y;
  seen[static_cast<std::size_t>(start)] = stamp;
  std::size_t head = 0, tail = 0;
  queue[tail++] = start;
  bool found = false;
  while (head < tail && !found) {
    const int at = queue[head++];
    const int x = at / kH, y = at % kH;
    const int next[4][2] = {{x - 1, y}, {x, y + 1}, {x + 1, y}, {x, y - 1}};
    for (const auto& [nx, ny] : next) {
      if (nx < 0 || nx >= terrain::kSoilWidth || ny < 0 || ny >= kH) continue;
      const int n = nx * kH + ny;
      if (seen[static_cast<std::size_t>(n)] == stamp) continue;
      if (!grid.map[static_cast<std::size_t>(nx)][static_cast<std::size_t>(ny)] &&
          !(q.isEnding && n == end))
        continue;
      seen[static_cast<std::size_t>(n)] = stamp;
      parent[static_cast<std::size_t>(n)] = at;
      queue[tail++] = n;
      if (n == end) found = true;
    }
  }
  if (!found) return 0;
  std::size_t length = 0;
  for (int at = end; at != start; at = parent[static_cast<std::size_t>(at)]) ++length;
  path.resize(length);
  for (int at = end; at != start; at = parent[static_cast<std::size_t>(at)])
    path[--length] =
        grid.soilList[static_cast<std::size_t>(at / kH)][static_cast<std::size_t>(at % kH)];
  return path.size();
}

// The tight breadth-first search: the same cells and the same answer, in the least work a
// breadth-first search does here. A cell is its place row x 64 + column, so both coordinates
// come off it with a mask and a shift and a row's cells lie side by side; its four neighbours
// are fixed offsets, with a margin of places that read as seen for good instead of edge tests;
// the walkable test is one byte of the grid's own map, and visits, parents and the queue are
// small arrays. It stops as soon as the end cell is reached and follows the parents back once.
std::size_t TightBreadthFirst(const Query& q, Astar::Path& path) {
  // Places (row + 1) x 64 + column: a row of margin above and below, and the three columns past
  // the last are margin too, all marked seen for good, so no edge test is needed.
  constexpr int kShift = 6, kStride = 1 << kShift, kPlaces = (terrain::kSoilHeight + 2) * kStride;
  constexpr std::uint16_t kMargin = 0xffff;
  struct Room {
    Room() {
      seen.fill(0);
      for (int p = 0; p < kPlaces; ++p) {
        const int x = p & (kStride - 1), y = (p >> kShift) - 1;
        if (x >= terrain::kSoilWidth || y < 0 || y >= terrain::kSoilHeight)
          seen[static_cast<std::size_t>(p)] = kMargin;
      }
    }
    std::array<std::int16_t, kPlaces> parent;
    std::array<std::uint16_t, kPlaces> seen;
    std::array<std::int16_t, terrain::kSoilCount> queue;
    std::uint16_t stamp = 0;
  };
  static Room room;
  const terrain::SoilManager& grid = *SharedNest().grid;
  path.clear();
  if (q.start == q.end) return 0;
  if (++room.stamp == kMargin) {
    for (auto& s : room.seen)
      if (s != kMargin) s = 0;
    room.stamp = 1;
  }
  const std::uint16_t stamp = room.stamp;
  auto placeOf = [](int x, int y) { return (y + 1) << kShift | x; };
  const int start = placeOf(q.start->X, q.start->Y), end = placeOf(q.end->X, q.end->Y);
  const bool endOpen = q.isEnding;
  const auto& map = grid.map;
  room.seen[static_cast<std::size_t>(start)] = stamp;
  int head = 0, tail = 0;
  room.queue[static_cast<std::size_t>(tail++)] = static_cast<std::int16_t>(start);
  auto visit = [&](int at, int n) {
    const auto i = static_cast<std::size_t>(n);
    if (room.seen[i] == stamp || room.seen[i] == kMargin) return false;
    const int x = n & (kStride - 1), y = (n >> kShift) - 1;
    if (!map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] && !(endOpen && n == end))
      return false;
    room.seen[i] = stamp;
    room.parent[i] = static_cast<std::int16_t>(at);
    room.queue[static_cast<std::size_t>(tail++)] = static_cast<std::int16_t>(n);
    return n == end;
  };
  bool found = false;
  while (head < tail && !found) {
    const int at = room.queue[static_cast<std::size_t>(head++)];
    found = visit(at, at - 1) || visit(at, at + kStride) || visit(at, at + 1) ||
            visit(at, at - kStride);
  }
  if (!found) return 0;
  std::size_t length = 0;
  for (int at = end; at != start; at = room.parent[static_cast<std::size_t>(at)])
    room.queue[length++] = static_cast<std::int16_t>(at);
  path.resize(length);
  for (std::size_t k = 0; k < length; ++k) {
    const int at = room.queue[length - 1 - k];
    path[k] = grid.soilList[static_cast<std::size_t>(at & (kStride - 1))]
                           [static_cast<std::size_t>((at >> kShift) - 1)];
  }
  return path.size();
}

std::size_t Reference(const Query& q) {
  terrain_test::ReferencePathFinder finder(*SharedNest().grid, q.start, q.end, q.isEnding);
  return finder.FindPath().size();
}

// Times one kind of search over a query set, query after query, each into a reused list.
template <class Search>
void TimeSearches(benchmark::State& state, Search&& search) {
  const auto set = static_cast<QuerySet>(state.range(0));
  const std::vector<Query>& queries = QueriesFor(set);
  Astar::Path path;
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    found += search(queries[i], path) > 0;
    i = (i + 1) % queries.size();
  }
  state.SetLabel(Name(set));
  state.counters["found"] =
      benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

void BM_Shipped(benchmark::State& state) {
  TimeSearches(state, Shipped);
}
void BM_BreadthFirst(benchmark::State& state) {
  TimeSearches(state, BreadthFirst);
}
void BM_TightBreadthFirst(benchmark::State& state) {
  TimeSearches(state, TightBreadthFirst);
}
void BM_Reference(benchmark::State& state) {
  TimeSearches(state, [](const Query& q, Astar::Path&) { return Reference(q); });
}

// The median over every query of the time one search of it takes (each timed over a batch).
template <class F>
double MedianMicros(const std::vector<Query>& queries, F&& search) {
  std::vector<double> times;
  for (const Query& q : queries) {
    search(q);  // warm
    constexpr int kBatch = 16;
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < kBatch; ++k) benchmark::DoNotOptimize(search(q));
    const auto t1 = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / kBatch);
  }
  std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2),
                   times.end());
  return times[times.size() / 2];
}

template <class F>
double AllocationsPerSearch(const std::vector<Query>& queries, F&& search) {
  for (const Query& q : queries) search(q);  // steady state: every room has grown once
  const long long before = gAllocations.load();
  for (const Query& q : queries) benchmark::DoNotOptimize(search(q));
  return static_cast<double>(gAllocations.load() - before) / static_cast<double>(queries.size());
}

void PrintSummary() {
  std::printf("\n%-12s %8s %7s %9s %9s %11s %13s %10s %10s %11s %11s %10s\n", "set", "queries",
              "cells", "tight us", "plain us", "shipped us", "reference us", "ship/tight",
              "ship/plain", "alloc/ship", "alloc/list", "alloc/ref");
  for (QuerySet set : {QuerySet::Surface, QuerySet::Maze, QuerySet::Unreachable}) {
    const std::vector<Query>& queries = QueriesFor(set);
    Astar::Path path, floorPath;
    auto shipped = [&path](const Query& q) { return Shipped(q, path); };
    auto returned = [](const Query& q) {
      return Astar::PathFinder(*SharedNest().grid, q.start, q.end, q.isEnding).FindPath().size();
    };
    auto reference = [](const Query& q) { return Reference(q); };
    auto plain = [&floorPath](const Query& q) { return BreadthFirst(q, floorPath); };
    auto tight = [&floorPath](const Query& q) { return TightBreadthFirst(q, floorPath); };
    // The shipped and reference paths must agree on every query measured, and both floors must
    // find a path exactly when they do, of the same length as each other.
    std::size_t cells = 0, found = 0;
    for (const Query& q : queries) {
      Astar::PathFinder finder(*SharedNest().grid, q.start, q.end, q.isEnding);
      const Astar::Path mine = finder.FindPath();
      terrain_test::ReferencePathFinder plainSearch(*SharedNest().grid, q.start, q.end, q.isEnding);
      const std::vector<SoilItem*> theirs = plainSearch.FindPath();
      bool same = mine.size() == theirs.size();
      for (std::size_t k = 0; same && k < mine.size(); ++k) same = mine[k].Get() == theirs[k];
      const std::size_t plainLength = BreadthFirst(q, floorPath);
      if (!same || (plainLength > 0) != !mine.empty() ||
          TightBreadthFirst(q, floorPath) != plainLength) {
        std::printf("MISMATCH in set %s\n", Name(set));
        std::exit(1);
      }
      cells += mine.size();
      found += !mine.empty();
    }
    const double t = MedianMicros(queries, tight);
    const double p = MedianMicros(queries, plain);
    const double a = MedianMicros(queries, shipped);
    const double b = MedianMicros(queries, reference);
    std::printf("%-12s %8zu %7.1f %9.3f %9.3f %11.3f %13.3f %9.2fx %9.2fx %11.2f %10.2f %10.2f\n",
                Name(set), queries.size(),
                found ? static_cast<double>(cells) / static_cast<double>(found) : 0.0, t, p, a, b,
                a / t, a / p, AllocationsPerSearch(queries, shipped),
                AllocationsPerSearch(queries, returned), AllocationsPerSearch(queries, reference));
  }
  std::printf(
      "(cells: the shipped path's mean length where one is found; tight and plain: the two "
      "breadth-first floors; alloc/ship: shipped search into a reused list; alloc/list: the list "
      "it returns)\n");
}

}  // namespace

BENCHMARK(BM_Shipped)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BreadthFirst)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TightBreadthFirst)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
