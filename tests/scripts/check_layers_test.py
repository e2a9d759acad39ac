#!/usr/bin/env python3
"""The layer check's namespace rule, on small source trees: what it refuses and what it lets
stand (forward declarations, C linkage, literals that look like code)."""

import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
sys.dont_write_bytecode = True  # leave no cache beside the scripts
import check_layers  # noqa: E402  (the script itself, read from scripts/)


def misplaced(files):
    """What the check reports for a tree of {path under src/: text}, as (path, line) pairs."""
    with tempfile.TemporaryDirectory() as src:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
            with open(os.path.join(src, path), "w", encoding="utf-8") as f:
                f.write(text)
        return [(rel, line) for rel, line, _ in check_layers.check_namespaces(src)]


class NamespaceRule(unittest.TestCase):
    def test_cases(self):
        # (file, text, the lines reported)
        cases = [
            ("ui/kit.h", "namespace ui {\nint A();\n}\n", []),
            ("ui/kit.h", "namespace ui::palette {\nint A();\n}\n", []),
            ("ui/kit.h", "namespace ui {\nnamespace palette {\nint A();\n}\n}\n", []),
            ("ui/kit.h", "namespace scenes {\nint A();\n}\n", [1]),
            ("ui/kit.h", "namespace uix {\nint A();\n}\n", [1]),
            ("ants/a.cpp", "int Stray() { return 1; }\n", [1]),
            ("ants/a.cpp", "namespace {\nint Hidden() { return 2; }\n}\n", [1]),
            ("ants/a.cpp", "using std::string;\n", [1]),
            # Forward declarations name any namespace; anything more in the block does not.
            ("nest/a.h", "namespace engine {\nclass GameObject;\nstruct Vec2;\n}\n", []),
            ("nest/a.h", "namespace engine {\nenum class Layer : int;\n}\nstruct sqlite3;\n", []),
            ("nest/a.h", "namespace engine::sdl {\ntemplate <class T> class Cache;\n}\n", []),
            ("nest/a.h", "namespace engine {\nclass GameObject;\nint Size();\n}\n", [1]),
            ("nest/a.h", "namespace engine {\nclass GameObject {};\n}\n", [1]),
            # The game's own names for its records; only in the folder that holds them.
            ("ants/t.h", "namespace Assets::GameScript::Items::AntType {\nint A();\n}\n", []),
            ("nest/t.h", "namespace Assets::GameScript::Items::AntType {\nint A();\n}\n", [1]),
            ("terrain/p.h", "namespace Astar {\nclass PathFinder {};\n}\n", []),
            # Sub-folders: engine/sdl has a namespace of its own, the browser's parts their
            # parent's.
            ("engine/sdl/b.cpp", "namespace engine::sdl {\nint A();\n}\n", []),
            ("engine/sdl/b.cpp", "namespace engine {\nint A();\n}\n", [1]),
            ("engine/web/c.cpp", "namespace engine::web {\nint A();\n}\n", []),
            ("app/runner/r.cpp", "namespace app {\nint A();\n}\n", []),
            # What must stand outside every namespace.
            ("app/main.cpp", "int main() {\n  return 0;\n}\n", []),
            ("nest/main.cpp", "int main() {\n  return 0;\n}\n", [1]),
            ("app/w.cpp", 'extern "C" {\nint f() { return 1; }\n}\nextern char** environ;\n', []),
            ("services/u.cpp", 'EM_JS(void, open, (const char* u), { window.open(u); });\n', []),
            # Comments, literals and directives hide what looks like code.
            ("ui/a.cpp", "// namespace scenes { int A(); }\n/* int B(); */\nnamespace ui {}\n", []),
            ("ui/a.cpp", "namespace ui {\nconst char* k = \"}\";\nchar c = '}';\n}\nint X();\n",
             [5]),
            ("ui/a.cpp", "namespace ui {\nchar32_t c = U'{';\nint n = 1'000;\n}\nint X();\n", [5]),
            ("ui/a.cpp", 'namespace ui {\nconst char* r = R"(})";\n}\nint X();\n', [4]),
            ("ui/a.cpp", "#define OPEN {\nnamespace ui {\nint A();\n}\n", []),
        ]
        for path, text, lines in cases:
            with self.subTest(path=path, text=text):
                self.assertEqual(misplaced({path: text}), [(path, n) for n in lines])

    def test_the_game_passes(self):
        self.assertEqual(check_layers.check_namespaces(os.path.join(HERE, "..", "..", "src")), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
