# What the scripts share. Source it from the top of the project.

# packages_of GROUP...: lists those groups of packages.txt.
packages_of() {
    local group
    for group in "$@"; do
        sed -n "/^\[$group\]/,/^\$/{/^[a-z]/p}" tools/packages.txt
    done
}

# holding_build_folder COMMAND...: runs it once no other script of this project is installing or building, and keeps
# the others waiting until it ends. Two builds at once in one folder spoil each other's files: a compiler reads a
# precompiled header while the other build writes it.
holding_build_folder() {
    mkdir -p build
    local refused user owner
    if ! refused=$({ : >>build/.lock; } 2>&1); then
        user=$(id -un) owner=$(stat -c %U build)
        if [[ $owner != "$user" ]]; then
            echo "$PWD/build belongs to $owner, as after a build through sudo, so $user may not build there: give it" \
                "back with \"sudo chown -R $user $PWD/build\", or remove it" >&2
        else
            echo "cannot build in $PWD/build: ${refused##*: }" >&2
        fi
        return 1
    fi
    (
        if ! flock --nonblock 9; then
            echo "Waiting for another build of this project, in $PWD/build, to end" >&2
            flock 9 || exit
        fi
        "$@"
    ) 9>>build/.lock
}

# install_packages GROUP...: installs what is missing from those groups, through sudo unless this is root. apt-get's
# output goes to build/packages.log, and its end to the terminal when it fails. When nothing is missing, it needs
# neither root nor the network.
install_packages() {
    local package missing=() as_root=() log=build/packages.log
    for package in $(packages_of "$@"); do
        [[ $(dpkg-query --show --showformat='${db:Status-Status}\n' "$package" 2>/dev/null) =~ (^|$'\n')installed ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    if ! command -v apt-get >/dev/null; then
        echo "This is not Debian: install the equivalents of tools/packages.txt yourself." >&2
        return 0
    fi
    # Building as root would leave a build folder that its owner cannot write to, so root is asked only to install.
    local count="${#missing[@]} Debian packages"
    ((${#missing[@]} > 1)) || count="1 Debian package"
    local advice="$0 needs Debian packages that are missing, and only root can install them: as root, run"
    advice+=" \"apt-get install --no-install-recommends ${missing[*]}\" (those of tools/packages.txt), then $0 again."
    if ((EUID != 0)); then
        command -v sudo >/dev/null || { echo "$advice" >&2 && return 1; }
        as_root=(sudo)
    fi
    mkdir -p build
    echo "Installing $count${as_root:+ through sudo}; apt-get's output goes to $PWD/$log"
    ((EUID == 0)) || sudo --validate || { echo "$advice" >&2 && return 1; }
    # Another of this project's scripts may be installing the same packages; a package manager that the system runs
    # itself, as on a machine that has just started, is waited for as well.
    # The log is written only once the wait is over, so that it holds this apt-get's output alone, and the wait is
    # told on the terminal.
    if ! holding_build_folder apt_get_missing "$log" "${as_root[@]}"; then
        tail -n 15 "$log" >&2
        echo "Installing the packages failed; the whole of apt-get's output is in $PWD/$log" >&2
        return 1
    fi
}

# apt_get_missing LOG [sudo]: install_packages' apt-get, with its output in LOG.
apt_get_missing() {
    local log=$1
    shift
    {
        "$@" apt-get update &&
            "$@" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends \
                -o DPkg::Lock::Timeout=600 "${missing[@]}"
    } </dev/null >"$log" 2>&1
}

# build PRESET TARGET [CMAKE_OPTION...]: says nothing when nothing has changed. The content targets of
# cmake/content.cmake are due at every build, and their tool says in one line when it has work to do, so a build that
# has only their steps leaves out Ninja's own lines.
build() {
    holding_build_folder build_unheld "$@"
}

build_unheld() {
    local preset=$1 target=$2 due
    shift 2
    cmake --preset "$preset" --log-level=WARNING "$@" >/dev/null
    if due=$(cmake --build "build/$preset" --target "$target" -- -n 2>&1) &&
        ! grep -qv -e '^\[[0-9]*/[0-9]*\] Bringing [^ ]* up to date$' -e '^ninja: no work to do\.$' <<<"$due"; then
        cmake --build "build/$preset" --target "$target" -- --quiet
    else
        cmake --build "build/$preset" --target "$target"
    fi
}
