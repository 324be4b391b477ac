"""The scripts' package installation, run as a user without root against a package manager that is stood in for; what
run.sh answers before it installs or builds; and the build, which is quiet when nothing has changed."""

import fcntl
import os
import re
import shutil
import stat
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

PROJECT = Path(__file__).resolve().parents[2]
SETUP = PROJECT / "tools/setup.sh"
NOBODY = 65534
# What the function needs of the system; sudo is among them only when a test adds it.
TOOLS = ["bash", "env", "flock", "mkdir", "sed", "seq", "tail"]

DPKG_QUERY = """#!/bin/bash
[[ $3 == ready ]] && echo installed || echo not-installed
"""
# As chatty as the real one, and it fails when asked for a package that it cannot find.
APT_GET = """#!/bin/bash
for i in $(seq 1000); do echo "Get:$i http://deb.debian.org/debian bookworm/main amd64 package $i"; done
[[ $* != *unknown* ]] || { echo "E: Unable to locate package unknown"; exit 100; }
"""
SUDO = """#!/bin/bash
[[ $1 == --validate ]] || exec "$@"
"""


class InstallTest(unittest.TestCase):
    def setUp(self):
        self.project = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.project.chmod(0o777)
        (self.project / "tools").mkdir()
        # A copy, since nobody may not read the folder that the project is in.
        shutil.copy(SETUP, self.project / "tools/setup.sh")
        (self.project / "tools/packages.txt").write_text("[play]\nready\nlibfoo-dev\nbar\n\n[test]\nunknown\n")
        self.bin = self.project / "bin"
        self.bin.mkdir()
        for tool in TOOLS:
            (self.bin / tool).symlink_to(shutil.which(tool))
        self.stand_in("dpkg-query", DPKG_QUERY)
        self.stand_in("apt-get", APT_GET)

    def stand_in(self, name, script):
        path = self.bin / name
        path.write_text(script)
        path.chmod(stat.S_IRWXU | stat.S_IRGRP | stat.S_IXGRP | stat.S_IROTH | stat.S_IXOTH)

    def installing(self, *groups):
        """install_packages, started as nobody when the tests run as root."""
        script = 'source tools/setup.sh && install_packages "$@"'
        command = ["bash", "-c", script, "./run.sh", *groups]
        if os.geteuid() == 0:
            command = [shutil.which("setpriv"), f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", *command]
        return subprocess.Popen(command, cwd=self.project, env={"PATH": str(self.bin)}, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)

    def install(self, *groups):
        """Stdout, stderr and the status of install_packages."""
        with self.installing(*groups) as run:
            out, err = run.communicate(timeout=60)
        return out, err, run.returncode

    def test_without_sudo_one_line_says_what_root_has_to_run(self):
        out, err, status = self.install("play")
        self.assertEqual((out, status), ("", 1))
        self.assertEqual(len(err.splitlines()), 1, err)
        command = "apt-get install --no-install-recommends libfoo-dev bar"
        self.assertIn(f'only root can install them: as root, run "{command}" (those of tools/packages.txt)', err)
        self.assertFalse((self.project / "build").exists())

    def test_apt_gets_output_goes_to_a_file_and_only_its_end_to_the_terminal_on_failure(self):
        self.stand_in("sudo", SUDO)
        log = self.project / "build/packages.log"
        for groups, status, count, errors in (
            (["play"], 0, "2 Debian packages", 0),
            (["play", "test"], 1, "3 Debian packages", 16),
            (["test"], 1, "1 Debian package", 16),
        ):
            out, err, returned = self.install(*groups)
            self.assertEqual(returned, status, err)
            self.assertEqual(out.splitlines(), [f"Installing {count} through sudo; apt-get's output goes to {log}"])
            self.assertEqual(len(err.splitlines()), errors, err)
            self.assertEqual(log.read_text().count("Get:"), 2000)
        self.assertIn("E: Unable to locate package unknown\nInstalling the packages failed", err)

    def test_an_install_that_waits_for_a_build_says_so_on_the_terminal_and_keeps_the_log_whole(self):
        self.stand_in("sudo", SUDO)
        folder = self.project / "build"
        folder.mkdir()
        folder.chmod(0o777)
        (folder / ".lock").touch()
        (folder / ".lock").chmod(0o666)
        with open(folder / ".lock") as held:
            fcntl.flock(held, fcntl.LOCK_EX)
            waiting = self.installing("play")
            with self.assertRaises(subprocess.TimeoutExpired):
                waiting.wait(timeout=3)
        out, err = waiting.communicate(timeout=60)
        self.assertEqual(waiting.returncode, 0, err)
        self.assertEqual(err, f"Waiting for another build of this project, in {folder}, to end\n")
        log = (folder / "packages.log").read_text()
        self.assertEqual(log.count("Get:"), 2000)
        self.assertTrue(log.startswith("Get:1 "), log[:200])

    def test_the_version_is_answered_before_anything_is_installed_or_built(self):
        for name in ("run.sh", "CMakeLists.txt"):
            shutil.copy(PROJECT / name, self.project / name)
        for tool in ("dirname", "readlink"):
            (self.bin / tool).symlink_to(shutil.which(tool))
        version = re.search(r"^project\(torvi VERSION ([0-9.]+)", (PROJECT / "CMakeLists.txt").read_text(), re.M)[1]
        # With a package manager that would fail, and no build tools at all.
        run = subprocess.run(["bash", "./run.sh", "--scene", "Demo", "--version"], cwd=self.project,
                             env={"PATH": str(self.bin)}, capture_output=True, text=True, timeout=10)
        self.assertEqual((run.stdout, run.stderr, run.returncode), (f"torvi {version}\n", "", 0))
        self.assertFalse((self.project / "build").exists())

    def test_a_game_that_holds_a_folder_whose_lock_is_another_users_gets_no_second_server(self):
        if os.geteuid() != 0:
            self.skipTest("a lock of another user's needs root")
        shutil.copy(PROJECT / "run.sh", self.project / "run.sh")
        for tool in ("dirname", "readlink", "touch"):
            (self.bin / tool).symlink_to(shutil.which(tool))
        (self.project / "tools/setup.sh").write_text("install_packages() { :; }\nbuild() { :; }\n")
        game = self.project / "build/release/torvi"
        game.parent.mkdir(parents=True)
        game.write_text("#!/bin/bash\n")
        game.chmod(0o755)
        served = self.project / "served"
        self.stand_in("python3", f"#!/bin/bash\ntouch {served}\n")
        data = self.project / "data"
        data.mkdir()
        os.chown(data, NOBODY, NOBODY)
        (data / "torvi.lock").touch(mode=0)
        for held in (False, True):
            with self.subTest(held=held):
                served.unlink(missing_ok=True)
                folder = os.open(data, os.O_RDONLY | os.O_DIRECTORY)
                try:
                    if held:
                        fcntl.flock(folder, fcntl.LOCK_EX)
                    command = [shutil.which("setpriv"), f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", "bash",
                               "./run.sh", "--data-dir", data]
                    run = subprocess.run(command, cwd=self.project, env={"PATH": str(self.bin), "DISPLAY": ":0"},
                                         capture_output=True, text=True, timeout=10)
                finally:
                    os.close(folder)
                self.assertEqual(run.returncode, 0, run.stderr)
                # The server is started in the background, before the game.
                time.sleep(0.5)
                self.assertEqual(served.exists(), not held)


# A project with a content folder, built by the project's own content target, and a file made from a source.
TINY_PROJECT = """cmake_minimum_required(VERSION 3.25)
project(tiny LANGUAGES NONE)
include(cmake/content.cmake)
torvi_add_content(content ${PROJECT_SOURCE_DIR}/content ${PROJECT_BINARY_DIR}/content)
add_custom_command(OUTPUT made.txt COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/source.txt made.txt
    DEPENDS source.txt COMMENT "Making made.txt")
add_custom_target(game ALL DEPENDS made.txt)
add_dependencies(game content)
"""
PRESETS = '{"version": 6, "configurePresets": [{"name": "release", "generator": "Ninja", "binaryDir": "${sourceDir}/build/${presetName}"}]}'


class BuildTest(unittest.TestCase):
    def setUp(self):
        self.project = Path(self.enterContext(tempfile.TemporaryDirectory()))
        for name in ("tools/setup.sh", "cmake/content.cmake"):
            (self.project / name).parent.mkdir(exist_ok=True)
            shutil.copy(PROJECT / name, self.project / name)
        for name in ("tools/build_content.py", "tools/art"):
            (self.project / name).symlink_to(PROJECT / name)
        (self.project / "CMakeLists.txt").write_text(TINY_PROJECT)
        (self.project / "CMakePresets.json").write_text(PRESETS)
        (self.project / "source.txt").write_text("one")
        (self.project / "content").mkdir()
        (self.project / "content/table.json").write_text("[1]")

    def build(self):
        run = subprocess.run(["bash", "-c", "set -euo pipefail; source tools/setup.sh; build release game"],
                             cwd=self.project, capture_output=True, text=True, timeout=120)
        return run.stdout + run.stderr, run.returncode

    def test_a_build_says_nothing_when_nothing_has_changed_one_line_when_only_content_has_and_all_when_it_fails(self):
        out = self.project / "build/release"
        said, status = self.build()
        self.assertEqual(status, 0, said)
        self.assertIn("Making made.txt", said)
        self.assertEqual(self.build(), ("", 0))
        # The content tool alone knows whether the content has changed, and says so in one line of its own.
        (self.project / "content/table.json").write_text("[2]")
        self.assertEqual(self.build(), (f"Updating 1 file in {out / 'content'}\n", 0))
        self.assertEqual(self.build(), ("", 0))
        self.assertEqual((out / "content/table.json").read_text(), "[2]")
        (self.project / "source.txt").write_text("two")
        said, status = self.build()
        self.assertEqual(status, 0, said)
        self.assertIn("Making made.txt", said)
        self.assertEqual((out / "made.txt").read_text(), "two")
        # Two sources of one output.
        (self.project / "content/table.json.svg").write_text("<svg/>")
        (self.project / "content/table.json.png").write_text("")
        said, status = self.build()
        self.assertNotEqual(status, 0)
        self.assertIn("another source also makes", said)

    def test_a_second_build_waits_for_the_first_to_end(self):
        (self.project / "build").mkdir()
        with open(self.project / "build/.lock", "a") as held:
            fcntl.flock(held, fcntl.LOCK_EX)
            waiting = subprocess.Popen(["bash", "-c", "set -euo pipefail; source tools/setup.sh; build release game"],
                                       cwd=self.project, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            with self.assertRaises(subprocess.TimeoutExpired):
                waiting.wait(timeout=3)
            self.assertFalse((self.project / "build/release").exists())
        said, _ = waiting.communicate(timeout=120)
        self.assertEqual(waiting.returncode, 0, said)
        waited = f"Waiting for another build of this project, in {self.project / 'build'}, to end\n"
        self.assertTrue(said.startswith(waited), said)
        self.assertEqual((self.project / "build/release/made.txt").read_text(), "one")

    @unittest.skipUnless(os.geteuid() == 0, "needs root, to make a build folder that another user may not write to")
    def test_a_build_folder_that_the_user_may_not_write_to_is_named_with_what_to_do(self):
        self.project.chmod(0o755)
        (self.project / "build").mkdir(mode=0o755)
        nobody = [shutil.which("setpriv"), f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"]
        run = subprocess.run([*nobody, "bash", "-c", "set -euo pipefail; source tools/setup.sh; build release game"],
                             cwd=self.project, capture_output=True, text=True, timeout=60)
        folder = self.project / "build"
        self.assertEqual((run.stdout, run.returncode), ("", 1))
        self.assertEqual(run.stderr, f"{folder} belongs to root, as after a build through sudo, so nobody may not build "
                         f'there: give it back with "sudo chown -R nobody {folder}", or remove it\n')
        self.assertEqual(list(folder.iterdir()), [])


if __name__ == "__main__":
    unittest.main()
