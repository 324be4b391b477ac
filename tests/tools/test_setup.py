"""The package installation of the scripts, run as a user without root against a package manager that is stood in for."""

import os
import shutil
import stat
import subprocess
import tempfile
import unittest
from pathlib import Path

SETUP = Path(__file__).resolve().parents[2] / "tools/setup.sh"
NOBODY = 65534
# What the function needs of the system; sudo is among them only when a test adds it.
TOOLS = ["bash", "env", "mkdir", "sed", "seq", "tail"]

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

    def install(self, *groups):
        """Stdout, stderr and the status of install_packages, run as nobody when the tests run as root."""
        script = 'source tools/setup.sh && install_packages "$@"'
        command = ["bash", "-c", script, "./run.sh", *groups]
        if os.geteuid() == 0:
            command = [shutil.which("setpriv"), f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", *command]
        run = subprocess.run(command, cwd=self.project, env={"PATH": str(self.bin)}, capture_output=True, text=True)
        return run.stdout, run.stderr, run.returncode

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


if __name__ == "__main__":
    unittest.main()
