#!/usr/bin/env python3
"""Checks that the game's folders include each other one way only.

Reads every file under src/, turns each `#include "folder/..."` that names a file of the
project into an edge between two folders, and fails (exit 1), naming each offending include as
file:line -> header, on
  - a cycle between folders,
  - the runtime layer (src/engine, src/engine/web) including a game header,
  - the window backend (src/engine/sdl) included from anything but the program (src/app),
  - an include that runs against the order below.
`--graph` also prints the measured folder graph: who includes whom, and how often.
"""

import argparse
import os
import re
import sys

# The order, from the bottom up: each folder and the folders it may include. A folder may
# always include its own files. This table is the rule; README's layout map quotes it.
MAY_INCLUDE = {
    "engine": [],
    "engine/sdl": ["engine"],
    "art": ["engine"],
    "ui": ["engine", "art"],
    "services": ["engine", "art", "ui"],
    "frame": ["engine", "art", "ui", "services"],
    "terrain": ["engine", "art", "ui", "services", "frame"],
    "ants": ["engine", "art", "ui", "services", "frame", "terrain"],
    "nest": ["engine", "art", "ui", "services", "frame", "terrain", "ants"],
    "map": ["engine", "art", "ui", "services", "frame", "terrain", "ants", "nest"],
    "scenes": ["engine", "art", "ui", "services", "frame", "terrain", "ants", "nest", "map"],
    "app": ["engine", "engine/sdl", "art", "ui", "services", "frame", "terrain", "ants", "nest",
            "map", "scenes"],
}

# Sub-folders that belong to the folder above them (the browser's seams).
PART_OF = {"engine/web": "engine", "services/web": "services", "app/runner": "app"}


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ENGINE = ("engine",)


def folder_of(path):
    """The folder a path under src/ belongs to, or None for a file at the top of src/."""
    parts = path.split("/")
    if len(parts) < 2:
        return None
    if len(parts) > 2:
        sub = parts[0] + "/" + parts[1]
        if sub in MAY_INCLUDE:
            return sub
        if sub in PART_OF:
            return PART_OF[sub]
    return parts[0]


def read_includes(src):
    """Every include of a project file: (file, line, header, from folder, to folder)."""
    found = []
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    header = match.group(1)
                    if not os.path.isfile(os.path.join(src, header)):
                        continue  # not one of ours (or a broken include the compiler reports)
                    a, b = folder_of(rel), folder_of(header)
                    if a and b and a != b:
                        found.append((rel, number, header, a, b))
    return found


def cycles(edges):
    """The folders that lie on a cycle, as groups (strongly connected components)."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = set()
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.add(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(group)

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return groups


def shortest_loop(edges, group):
    """A shortest way round the cycle from the group's first folder back to it."""
    start = min(group)
    came_from = {start: None}
    queue = [start]
    while queue:
        a = queue.pop(0)
        for (x, b) in sorted(edges):
            if x != a or b not in group:
                continue
            if b == start:
                path = [a]
                while came_from[path[-1]] is not None:
                    path.append(came_from[path[-1]])
                return path[::-1] + [start]
            if b not in came_from:
                came_from[b] = a
                queue.append(b)
    return [start]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", default=os.path.join(here, "..", "src"), help="the source tree")
    parser.add_argument("--graph", action="store_true", help="print the folder graph too")
    args = parser.parse_args()

    includes = read_includes(args.src)
    edges = {}
    for include in includes:
        edges.setdefault((include[3], include[4]), []).append(include)

    def show(include):
        return f"  src/{include[0]}:{include[1]} -> {include[2]}"

    problems = []
    for group in cycles(edges):
        loop = shortest_loop(edges, group)
        problems.append(f"folders that include each other in a cycle: {', '.join(sorted(group))}")
        problems.append(f"  for one: {' -> '.join(loop)}, through")
        problems += [show(edges[(a, b)][0]) for a, b in zip(loop, loop[1:])]
    both_ways = sorted((a, b) for a, b in edges if a < b and (b, a) in edges)
    for kind, wrong in (
        ("the runtime layer includes game code",
         lambda a, b: a in ENGINE and b not in ENGINE),
        ("the window backend is included from outside the program",
         lambda a, b: b == "engine/sdl" and a not in ("app", "engine/sdl")),
        ("includes against the order",
         lambda a, b: a in MAY_INCLUDE and b not in MAY_INCLUDE[a]),
    ):
        found = [i for i in includes if wrong(i[3], i[4])]
        if found:
            problems.append(f"{kind}:")
            problems += [show(i) for i in found]
    unknown = sorted({i[3] for i in includes} - MAY_INCLUDE.keys())
    if unknown:
        problems.append(f"folders missing from the order: {', '.join(unknown)}")

    if args.graph:
        print("folder graph (includes of one folder's files by another's):")
        for (a, b), found in sorted(edges.items()):
            back = " (both ways)" if (b, a) in edges else ""
            print(f"  {a} -> {b}: {len(found)}{back}")
        print(f"pairs of folders that include each other both ways: {len(both_ways)}")
        against = sum(1 for i in includes if i[3] in MAY_INCLUDE and i[4] not in MAY_INCLUDE[i[3]])
        print(f"includes against the order: {against}")
    if problems:
        print("layer check failed:", file=sys.stderr)
        print("\n".join(problems), file=sys.stderr)
        return 1
    print(f"layers: {len(includes)} includes between {len(edges)} pairs of folders, "
          "no cycle, none against the order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
