#!/usr/bin/env bash
# Builds Pegulon for 64-bit Windows and makes what a Windows user installs, in build/windows (or
# the folder named on the command line):
#   pegulon-<version>-win64.zip        the folder Pegulon: the program with every DLL and plugin
#                                      it loads and the licences, to unpack and start anywhere
#   pegulon-<version>-win64-setup.exe  the installer of the same folder
# Installs what is missing and cross-builds Qt the first time (scripts/qt.sh windows). The folder
# and both packages come from the build's install rules and CPack (platforms/windows/package).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh windows
PEGULON_WINDOWS_QT=$(bash scripts/qt.sh windows)
export PEGULON_WINDOWS_QT

# One run at a time in the build folder: two would build into it at once and move each other's
# packages.
build=$PWD/build/windows
packages=$(realpath -m "${1:-$build}")
mkdir -p "$build" "$packages"
exec 9>"$build/.windows.lock"
if ! flock -n 9; then
    echo "windows.sh: another run is using $build; waiting for it" >&2
    flock 9
fi

cmake --preset windows >/dev/null
# The program alone: `ctest --preset windows` builds nothing, so the tests are built by
# `cmake --build --preset windows` when they are wanted.
cmake --build --preset windows --target pegulon

# One time for everything made here, that of the last commit: strip writes it into each PE
# header instead of the time of the run, and it is every file's time in the zip and the installer.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}
export SOURCE_DATE_EPOCH

# CPack makes both from nothing in a scratch folder; each is moved into place whole, so that an
# interrupted run leaves the last complete ones, and its scratch folder is gone by the next run.
rm -rf "$packages"/packages.*
scratch=$(mktemp -d "$packages/packages.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" ||
    {
        cat "$scratch/cpack.log" >&2
        exit 1
    }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
for file in "pegulon-$version-win64.zip" "pegulon-$version-win64-setup.exe"; do
    mv "$scratch/$file" "$packages/$file"
    echo "$packages/$file ($(du -h --apparent-size "$packages/$file" | cut -f1))"
done
