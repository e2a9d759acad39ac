#!/usr/bin/env python3
"""The browser libraries kept between clones: a kept prefix comes back whole and points at its
new folder; a damaged or half-written one is never used and is dropped; only the newest keys
stay."""

import os
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CACHE_SCRIPT = os.path.join(HERE, "..", "..", "web", "deps_cache.sh")


def run(*args):
    return subprocess.run(["bash", CACHE_SCRIPT, *args], capture_output=True, text=True)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


class DepsCacheTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.cache = os.path.join(self.root, "cache")
        self.built = os.path.join(self.root, "first-clone", "web-deps", "prefix")
        # A library, a config file that names the folder it was installed to, and a header.
        self.archive = bytes(range(256)) * 8
        write(os.path.join(self.built, "lib", "libSDL2.a"), self.archive)
        write(os.path.join(self.built, "lib", "pkgconfig", "sdl2.pc"),
              f"prefix={self.built}\nlibdir=${{prefix}}/lib\n".encode())
        write(os.path.join(self.built, "include", "SDL2", "SDL.h"), b"#pragma once\n")

    def tearDown(self):
        self.tmp.cleanup()

    def store(self, key="k1"):
        done = run("store", self.cache, key, self.built)
        self.assertEqual(done.returncode, 0, done.stderr)
        return os.path.join(self.cache, key)

    def test_a_kept_prefix_comes_back_whole_and_relocated(self):
        self.store()
        target = os.path.join(self.root, "second-clone", "web-deps", "prefix")
        done = run("restore", self.cache, "k1", target)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(read(os.path.join(target, "lib", "libSDL2.a")), self.archive)
        self.assertEqual(read(os.path.join(target, "include", "SDL2", "SDL.h")), b"#pragma once\n")
        self.assertEqual(read(os.path.join(target, "lib", "pkgconfig", "sdl2.pc")),
                         f"prefix={target}\nlibdir=${{prefix}}/lib\n".encode())
        self.assertFalse(os.path.exists(target + ".restoring"))
        # The entry itself is unchanged by the relocation: a third clone gets it as well.
        third = os.path.join(self.root, "third", "prefix")
        self.assertEqual(run("restore", self.cache, "k1", third).returncode, 0)
        self.assertIn(f"prefix={third}\n".encode(),
                      read(os.path.join(third, "lib", "pkgconfig", "sdl2.pc")))

    def test_no_entry_for_the_key_leaves_the_prefix_alone(self):
        self.store("k1")
        target = os.path.join(self.root, "second", "prefix")
        write(os.path.join(target, "own"), b"mine")
        self.assertEqual(run("restore", self.cache, "other", target).returncode, 1)
        self.assertEqual(read(os.path.join(target, "own")), b"mine")

    def test_a_damaged_entry_is_refused_and_dropped(self):
        def changed_file(entry):
            write(os.path.join(entry, "prefix", "lib", "libSDL2.a"), self.archive[:-1] + b"x")

        def truncated_file(entry):
            write(os.path.join(entry, "prefix", "lib", "libSDL2.a"), self.archive[:100])

        def missing_file(entry):
            os.remove(os.path.join(entry, "prefix", "include", "SDL2", "SDL.h"))

        def extra_file(entry):
            write(os.path.join(entry, "prefix", "lib", "stray.a"), b"?")

        def manifest_line_dropped(entry):
            path = os.path.join(entry, "manifest")
            lines = read(path).splitlines(keepends=True)
            write(path, b"".join(lines[1:]))

        def no_completion_mark(entry):
            os.remove(os.path.join(entry, "complete"))

        def no_origin(entry):
            os.remove(os.path.join(entry, "origin"))

        for damage in (changed_file, truncated_file, missing_file, extra_file,
                       manifest_line_dropped, no_completion_mark, no_origin):
            with self.subTest(damage.__name__):
                entry = self.store("k1")
                damage(entry)
                target = os.path.join(self.root, "victim", damage.__name__, "prefix")
                write(os.path.join(target, "own"), b"mine")
                done = run("restore", self.cache, "k1", target)
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertIn("damaged", done.stderr)
                self.assertFalse(os.path.exists(entry))
                self.assertEqual(read(os.path.join(target, "own")), b"mine")

    def test_a_half_written_entry_is_never_used(self):
        # What a run stopped while storing leaves: its temporary folder, never the key's name.
        entry = self.store("k1")
        half = os.path.join(self.cache, ".k2.abc123")
        os.rename(entry, half)
        target = os.path.join(self.root, "second", "prefix")
        self.assertEqual(run("restore", self.cache, "k2", target).returncode, 1)
        self.assertEqual(run("restore", self.cache, "k1", target).returncode, 1)
        self.assertFalse(os.path.exists(target))

    def test_the_first_stored_entry_of_a_key_stays(self):
        self.store("k1")
        write(os.path.join(self.built, "lib", "libSDL2.a"), b"rebuilt")
        self.store("k1")
        target = os.path.join(self.root, "second", "prefix")
        self.assertEqual(run("restore", self.cache, "k1", target).returncode, 0)
        self.assertEqual(read(os.path.join(target, "lib", "libSDL2.a")), self.archive)
        self.assertEqual([n for n in os.listdir(self.cache) if n.startswith(".")], [])

    def test_only_the_newest_keys_stay(self):
        for i, key in enumerate(["k1", "k2", "k3", "k4"]):
            entry = self.store(key)
            os.utime(entry, (1_000_000 + i, 1_000_000 + i))
        self.store("k5")
        self.assertEqual(sorted(os.listdir(self.cache)), ["k3", "k4", "k5"])
        # A restore counts as a use: k3, restored now, outlives k4, made after it.
        target = os.path.join(self.root, "second", "prefix")
        self.assertEqual(run("restore", self.cache, "k3", target).returncode, 0)
        os.utime(os.path.join(self.cache, "k4"), (1_000_000, 1_000_000))
        self.store("k6")
        self.assertEqual(sorted(os.listdir(self.cache)), ["k3", "k5", "k6"])


if __name__ == "__main__":
    unittest.main()
