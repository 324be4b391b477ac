#!/usr/bin/env bash
# Runs clang-tidy, with the checks of .clang-tidy, over the given sources, or over all of src/.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source tools/setup.sh

install_packages play test tidy
# It reads the commands of the release build, which also makes the generated sources. clang 16 is the first to parse
# GCC 12's ranges. It cannot read GCC's precompiled headers, so it is given copies of their text, where it will not find
# them, and two warnings that only GCC knows are left out.
build release protobuf_channel
python3 - build/release <<'PYTHON'
import json, pathlib, re, shutil, sys
build = pathlib.Path(sys.argv[1]).resolve()
(build / "tidy").mkdir(exist_ok=True)
copies = {}
def copy(match):
    copies.setdefault(match[1], build / "tidy" / f"prefix{len(copies)}.hxx")
    shutil.copyfile(match[1], copies[match[1]])
    return f" -include {copies[match[1]]}"
commands = json.loads((build / "compile_commands.json").read_text())
for entry in commands:
    entry["command"] = re.sub(r" -include (\S+cmake_pch\.hxx)", copy, entry["command"])
    entry["command"] = re.sub(r" -Winvalid-pch| -Wno-restrict| -Wno-stringop-overflow", "", entry["command"])
(build / "tidy/compile_commands.json").write_text(json.dumps(commands))
PYTHON
(($#)) || set -- $(git ls-files 'src/*.cpp')
printf '%s\n' "$@" | xargs -P "$(nproc)" -n 8 clang-tidy-16 --quiet -p build/release/tidy
