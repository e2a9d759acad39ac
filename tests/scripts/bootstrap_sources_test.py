#!/usr/bin/env python3
"""The source-package entry bootstrap writes for the browser build: taken from the machine's own
package sources (whatever mirror they name), in either of apt's two formats, leaving out what is
disabled, what is no deb entry and archives that are not the release's own."""

import os
import subprocess
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
BOOTSTRAP = os.path.join(HERE, "..", "..", "scripts", "bootstrap")

OS_RELEASE = 'PRETTY_NAME="Debian GNU/Linux 12 (bookworm)"\nVERSION_CODENAME=bookworm\n'


def entries(files):
    """What `bootstrap --deb-src-entries` prints for an /etc/apt of {path: text}."""
    with tempfile.TemporaryDirectory() as etc:
        os.makedirs(os.path.join(etc, "sources.list.d"))
        for path, text in files.items():
            with open(os.path.join(etc, path), "w", encoding="utf-8") as f:
                f.write(textwrap.dedent(text))
        release = os.path.join(etc, "os-release")
        with open(release, "w", encoding="utf-8") as f:
            f.write(OS_RELEASE)
        env = dict(os.environ, FORMICARY_APT_ETC=etc, FORMICARY_OS_RELEASE=release)
        done = subprocess.run(["bash", BOOTSTRAP, "--deb-src-entries"], env=env,
                              capture_output=True, text=True, check=True)
        return done.stdout


def stanza(uris, suites, components, signed=None):
    text = f"Types: deb-src\nURIs: {uris}\nSuites: {suites}\nComponents: {components}\n"
    if signed:
        text += f"Signed-By: {signed}\n"
    return text + "\n"


class DebSrcEntries(unittest.TestCase):
    def test_one_line_format(self):
        got = entries({"sources.list": """\
            # the installer's mirror
            deb http://mirror.example.org/debian bookworm main contrib
            deb [arch=amd64 signed-by=/usr/share/keyrings/a.gpg] http://mirror.example.org/debian-security bookworm-security main
            deb-src http://elsewhere.example.org/debian bookworm main
            deb https://vendor.example.com/apt stable main
            deb http://mirror.example.org/debian bookworm-updates main # trailing words
            """})
        self.assertEqual(
            got,
            stanza("http://mirror.example.org/debian", "bookworm", "main contrib")
            + stanza("http://mirror.example.org/debian-security", "bookworm-security", "main",
                     "/usr/share/keyrings/a.gpg")
            + stanza("http://mirror.example.org/debian", "bookworm-updates", "main"))

    def test_deb822_format(self):
        got = entries({
            "sources.list.d/debian.sources": """\
                Types: deb
                # a comment inside the stanza
                URIs: http://cache.local:3142/debian
                Suites: bookworm bookworm-updates
                Components: main non-free-firmware
                Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

                Types: deb
                URIs: http://cache.local:3142/debian-backports
                Suites: bookworm-backports
                Components: main
                Enabled: no

                Types: deb deb-src
                URIs: http://cache.local:3142/debian-security
                Suites: bookworm-security
                Components: main
                Signed-By:
                 -----BEGIN PGP PUBLIC KEY BLOCK-----
                 .
                 mQINBGQ
                 -----END PGP PUBLIC KEY BLOCK-----
                """,
            "sources.list.d/vendor.sources": """\
                Types: deb
                URIs: https://vendor.example.com/node
                Suites: nodistro
                Components: main
                """,
            "sources.list.d/formicary-deb-src.sources": """\
                Types: deb-src
                URIs: http://old.example.org/debian
                Suites: bookworm
                Components: main
                """,
        })
        self.assertEqual(
            got,
            stanza("http://cache.local:3142/debian", "bookworm bookworm-updates",
                   "main non-free-firmware", "/usr/share/keyrings/debian-archive-keyring.gpg")
            + stanza("http://cache.local:3142/debian-security", "bookworm-security", "main",
                     "\n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n mQINBGQ\n"
                     " -----END PGP PUBLIC KEY BLOCK-----"))

    def test_suites_of_other_releases_are_left_out(self):
        got = entries({"sources.list.d/mixed.sources": """\
            Types: deb
            URIs: http://mirror.example.org/debian
            Suites: bookworm trixie bookworm-updates
            Components: main
            """})
        self.assertEqual(got, stanza("http://mirror.example.org/debian",
                                     "bookworm bookworm-updates", "main"))

    def test_nothing_to_take_from(self):
        self.assertEqual(entries({"sources.list": "# nothing here\n"}), "")


if __name__ == "__main__":
    unittest.main()
