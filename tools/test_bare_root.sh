#!/usr/bin/env bash
# Tries the project as a new user would: makes a bare Debian 12 root, clones the committed HEAD into it, runs ./test.sh
# there, and compares every picture of that build with those of this machine's release build, byte for byte. Arguments
# go to CTest. It takes 10 to 20 minutes, and needs root. The exit status is 1 when a test fails or a picture differs.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source tools/setup.sh

((EUID == 0)) || { echo "A root can be made and entered as root only: sudo $0" >&2; exit 1; }
install_packages play test bare-root
started=$SECONDS
commit=$(git rev-parse HEAD)
[[ -z $(git status --porcelain -- content tests/fixtures tools) ]] ||
    echo "note: content or tools have uncommitted changes, which the root does not get and this build does"

# This machine's pictures, from the same sources.
build release content -DTORVI_TESTS=ON >/dev/null
build release fixtures >/dev/null
generated=(build/release/content build/release/fixtures)

mkdir -p build
work=$(mktemp -d "$PWD/build/bare-root.XXXXXX")
log=$work.log
inside=
# What runs in the root has namespaces of its own for its processes and mounts: ending the first process there ends
# them all, and the mounts with them, so none outlives the run.
leave() {
    [[ -z $inside ]] || kill -KILL "$inside" 2>/dev/null || true
    [[ -z $inside ]] || wait "$inside" 2>/dev/null || true
    rm -rf --one-file-system "$work"
}
trap leave EXIT
trap 'exit 1' INT TERM HUP
root=$work/root
sources=/etc/apt/sources.list.d/debian.sources
[[ -f $sources ]] || sources=/etc/apt/sources.list
echo "Making a bare root in $root"
nice mmdebstrap --quiet --variant=minbase --include=git bookworm "$root" "$sources"
# What Debian's installer writes, and the tests' servers listen on.
printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"
git clone --quiet --no-checkout "$PWD" "$root/root/torvi"
git -C "$root/root/torvi" checkout --quiet --detach "$commit"

echo "Running ./test.sh in it; its output goes to $log"
# shellcheck disable=SC2016 # expanded in the root
nice unshare --pid --mount --propagation private --fork --kill-child bash -c '
    set -e
    root=$1
    shift
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    exec chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd /root/torvi && ./test.sh \"\$@\"" test.sh "$@"
' unshare "$root" "$@" >"$log" 2>&1 &
inside=$!
status=0
wait "$inside" || status=$?
inside=
passed=$(grep -E '^[0-9]+% tests passed' "$log" | tail -1)

compared=0 differing=()
for folder in "${generated[@]}"; do
    # A picture that only one of the builds has differs too.
    mapfile -t pictures < <(for side in "$folder" "$root/root/torvi/$folder"; do
        [[ ! -d $side ]] || (cd "$side" && find . -name '*.png')
    done | sort -u)
    for picture in "${pictures[@]}"; do
        compared=$((compared + 1))
        cmp --quiet "$folder/$picture" "$root/root/torvi/$folder/$picture" || differing+=("$folder/${picture#./}")
    done
done

echo "Commit: $commit"
echo "Tests: ${passed:-no summary (./test.sh exited with $status)}"
echo "Pictures compared: $compared, differing: ${#differing[@]}"
((${#differing[@]} == 0)) || printf '  %s\n' "${differing[@]}"
echo "Time: $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
((status == 0 && ${#differing[@]} == 0))
