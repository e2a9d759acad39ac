#!/usr/bin/env python3
"""Checks that the game's folders include each other one way only, and that each folder's code
is in the folder's own namespace.

Reads every file under src/, turns each `#include "folder/..."` that names a file of the
project into an edge between two folders, and fails (exit 1), naming each offending include as
file:line -> header, on
  - a cycle between folders,
  - the runtime layer (src/engine, src/engine/web) including a game header,
  - the window backend (src/engine/sdl) included from anything but the program (src/app),
  - an include that runs against the order below,
and, naming file:line, on a definition outside its folder's namespace: a file under src/FOLDER
declares in namespace FOLDER or one nested under it (engine/sdl in engine::sdl; the parts in
PART_OF in their parent's). Also allowed: a block that only forward-declares (`namespace engine
{ class GameObject; }`), the namespaces the game's design names (DESIGN_NAMESPACES), and outside
every namespace what must stand there (extern "C" and C's globals, a macro such as EM_JS, main).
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


# The namespace of each folder's code; a namespace nested under it is the folder's too.
# Sub-folders of PART_OF are in their parent's namespace (or one nested under it).
NAMESPACE_OF = {"engine/sdl": "engine::sdl"}

# Namespaces the game's design names for its records, kinds and path search: each belongs to
# the folder that holds those records, beside the folder's own namespace.
DESIGN_NAMESPACES = {
    "frame": ["Assets::GameScript::types"],
    "terrain": ["Astar", "Assets::modules::Astar"],
    "ants": ["Assets::GameScript::Items::AntType"],
    "nest": ["Assets::GameScript::Items::FoodType", "Assets::GameScript::Items::EnemyType",
             "Assets::GameScript::Items::BuildingType"],
}

# A namespace block that only forward-declares (`class X;`, `struct X;`, `enum class X : T;`,
# also inside nested blocks) may name any namespace: it defines nothing there.
FORWARD_ONLY = re.compile(
    r"^(?:\s*(?:template\s*<[^;{}]*>\s*)?(?:class|struct|union)\s+\w+\s*;"
    r"|\s*enum\s+(?:class\s+|struct\s+)?\w+\s*(?::\s*[\w:\s]+)?;"
    r"|\s*namespace\s+[\w:]+\s*\{|\s*\})*\s*$")


def digit_separator(text, i):
    """Whether the quote at `i` separates digits (1'000, 0xFF'FF) rather than opening a
    character literal (U' ')."""
    start = i
    while start > 0 and (text[start - 1].isalnum() or text[start - 1] in "_'"):
        start -= 1
    return start < i and text[start].isdigit()


def strip_code(text):
    """The text with comments, string and character literals and preprocessor lines blanked
    (newlines kept, so offsets still give line numbers); a literal leaves its quotes."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":  # a directive, with its continuation lines
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        if c == "\n":
            line_start = True
            out.append(c)
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not text[i - 1].isalnum()):
            open_at = text.find("(", i)
            delimiter = ")" + text[i + 2:open_at] + '"'
            end = text.find(delimiter, open_at)
            end = n if end < 0 else end + len(delimiter)
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2:end]))
            i = end
        elif c == '"' or (c == "'" and not digit_separator(text, i)):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c + " " * (j - i - 1))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def closing(code, open_at, pair="{}"):
    """The offset just after the brace (or parenthesis) that closes the one at `open_at`."""
    depth = 0
    for i in range(open_at, len(code)):
        if code[i] == pair[0]:
            depth += 1
        elif code[i] == pair[1]:
            depth -= 1
            if depth == 0:
                return i + 1
    return len(code)


NAMESPACE_HEAD = re.compile(r"(?:inline\s+)?namespace\b\s*([\w:]*)\s*(\{|=)")
# What may stand outside every namespace: declarations and definitions with C linkage or of
# C's globals (`extern "C" ...`, `extern char** environ;`), a macro's expansion (EM_JS(...)),
# a forward declaration of a C library's type, and the program's main.
EXTERN = re.compile(r"extern\b")
MACRO = re.compile(r"[A-Z][A-Z0-9_]*\s*\(")
MAIN = re.compile(r"int\s+main\s*\(")


def file_scope_items(code):
    """What a file declares at file scope: (offset, kind, name, body), kind being
    "namespace" (body: the block's text), "main", "outside" (what may stand outside every
    namespace) or "other" (any other declaration or definition there; name: its first words)."""
    items, i, n = [], 0, len(code)
    while i < n:
        if code[i].isspace() or code[i] == ";":
            i += 1
            continue
        head = NAMESPACE_HEAD.match(code, i)
        if head and head.group(2) == "{":
            brace = head.end() - 1
            end = closing(code, brace)
            items.append((i, "namespace", head.group(1), code[brace + 1:end - 1]))
            i = end
            continue
        # An item runs to a semicolon or to the brace that closes its body (and a semicolon
        # right after it, as after a class); parentheses are passed over whole.
        j = i
        while j < n and code[j] not in ";{":
            j = closing(code, j, "()") if code[j] == "(" else j + 1
        if j < n and code[j] == "{":
            j = closing(code, j)
            k = j
            while k < n and code[k].isspace():
                k += 1
            if k < n and code[k] == ";":
                j = k
        text = code[i:j + 1]
        if EXTERN.match(text) or MACRO.match(text) or FORWARD_ONLY.match(text):
            kind = "outside"
        elif MAIN.match(text):
            kind = "main"
        else:
            kind = "other"
        items.append((i, kind, " ".join(text.split()[:3]), ""))
        i = j + 1
    return items


def namespace_of(folder):
    return NAMESPACE_OF.get(folder, folder)


def within(name, outer):
    return name == outer or name.startswith(outer + "::")


def check_namespaces(src):
    """Every definition outside the namespace of its file's folder: (file, line, what)."""
    found = []
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            folder = folder_of(rel)
            if folder is None:
                continue
            own = namespace_of(folder)
            allowed = [own] + DESIGN_NAMESPACES.get(folder, [])
            with open(path, encoding="utf-8", errors="replace") as f:
                code = strip_code(f.read())
            for offset, kind, what, body in file_scope_items(code):
                line = code.count("\n", 0, offset) + 1
                if kind == "namespace":
                    if any(within(what, a) for a in allowed if what) or FORWARD_ONLY.match(body):
                        continue
                    shown = f"namespace {what}" if what else "an unnamed namespace"
                    found.append((rel, line, f"{shown} outside namespace {own}"))
                elif kind == "other":
                    found.append((rel, line, f"`{what} ...` outside namespace {own}"))
                elif kind == "main" and folder != "app":
                    found.append((rel, line, "main outside the program's folder"))
    return found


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
    misplaced = check_namespaces(args.src)
    if misplaced:
        problems.append("definitions outside their folder's namespace:")
        problems += [f"  src/{rel}:{line}: {what}" for rel, line, what in misplaced]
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
          "no cycle, none against the order; every folder's code in its own namespace")
    return 0


if __name__ == "__main__":
    sys.exit(main())
