#!/usr/bin/env bash
# A run of scripts/windows.sh interrupted while CPack packs, then a whole run: the zip it leaves
# holds exactly the files of the folder that the install rules make, byte for byte, whatever the
# interrupted run and older ones left (a staged folder with a DLL too many, a half-written zip at
# the zip's name, the temporary zip of an older script). The packages go into a folder of the
# test's own; the build folder is the real one.
#
#   windows_package.sh BUILD_FOLDER VERSION
set -euo pipefail
build=$(realpath -m "${1:?path to the windows build folder}")
version=${2:?the program version, as 3.1.0.0}
repo=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
    echo "FAIL: $*"
    exit 1
}
scaled() { echo $(($1 * ${PEGULON_TEST_TIME_FACTOR:-1})); }
for tool in cpack zip unzip setsid; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (bash scripts/setup.sh windows installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/packages
mkdir "$out"
zip=$out/pegulon-$version-win64.zip

# The run, in a process group of its own, is ended like a power cut once CPack has begun to stage
# the zip's folder.
setsid bash "$repo/scripts/windows.sh" "$out" >"$work/interrupted.log" 2>&1 &
run=$!
staged=""
for _ in $(seq "$(scaled 3000)"); do
    staged=$(find "$out" -path '*/_CPack_Packages/*/ZIP/*' -name pegulon.exe 2>/dev/null | head -n1)
    [[ -n $staged || ! -e /proc/$run ]] && break
    sleep 0.1
done
[[ -n $staged ]] ||
    fail "the run ended before CPack staged the zip's folder: $(tail -n5 "$work/interrupted.log")"
kill -KILL -- "-$run"
wait "$run" 2>/dev/null || true

# What an interrupted run and the script before CPack could leave.
while read -r folder; do
    echo stale >"$folder/Qt6Network.dll"
done < <(find "$out" -path '*/_CPack_Packages/*' -name pegulon.exe -printf '%h\n')
mkdir -p "$work/stale/Pegulon"
echo stale >"$work/stale/Pegulon/Qt6Network.dll"
(cd "$work/stale" && zip -q -r "$zip.part.zip" Pegulon)
head -c 1000 "$build/pegulon-$version-win64.zip" >"$zip"

bash "$repo/scripts/windows.sh" "$out" >"$work/run.log" 2>&1 ||
    fail "the run after the interrupted one failed: $(tail -n5 "$work/run.log")"

# The folder as the install rules make it, stripped like the packages, with the same times.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$repo" log -1 --format=%ct)} \
    cmake --install "$build" --prefix "$work/folder/Pegulon" --strip >"$work/install.log"
listing() { (cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort | xargs -d '\n' sha256sum); }
mkdir "$work/unpacked"
unzip -q "$zip" -d "$work/unpacked" || fail "the zip does not unpack"
if ! diff <(listing "$work/folder") <(listing "$work/unpacked") >"$work/diff"; then
    echo "FAIL: the zip's files differ from the folder's (< folder, > zip):"
    head -n20 "$work/diff"
    exit 1
fi
leftovers=$(find "$out" -mindepth 1 -maxdepth 1 -name 'packages.*')
[[ -z $leftovers ]] || fail "the run left its scratch folder: $leftovers"
echo "1 passed, 0 failed"
