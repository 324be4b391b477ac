# What the scripts share. Source it from the top of the project.

# packages_of GROUP...: lists those groups of packages.txt.
packages_of() {
    local group
    for group in "$@"; do
        sed -n "/^\[$group\]/,/^\$/{/^[a-z]/p}" tools/packages.txt
    done
}

# install_packages GROUP...: installs what is missing from those groups. When nothing is, it needs neither root nor the
# network.
install_packages() {
    local package missing=() as_root=()
    for package in $(packages_of "$@"); do
        [[ $(dpkg-query --show --showformat='${db:Status-Status}\n' "$package" 2>/dev/null) =~ (^|$'\n')installed ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    if ! command -v apt-get >/dev/null; then
        echo "This is not Debian: install the equivalents of tools/packages.txt yourself." >&2
        return 0
    fi
    echo "Installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq --yes --no-install-recommends "${missing[@]}"
}

# build PRESET TARGET [CMAKE_OPTION...]
build() {
    local preset=$1 target=$2
    shift 2
    cmake --preset "$preset" --log-level=WARNING "$@" >/dev/null
    cmake --build "build/$preset" --target "$target"
}
