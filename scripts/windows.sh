#!/usr/bin/env bash
# Builds Pegulon for 64-bit Windows and makes what a Windows user installs, in build/windows:
#   pegulon-<version>-win64.zip        the folder Pegulon: the program with every DLL and plugin
#                                      it loads and the licences, to unpack and start anywhere
#   pegulon-<version>-win64-setup.exe  the installer of the same folder (windows/installer.nsi)
# Installs what is missing and cross-builds Qt the first time (scripts/qt.sh windows). The zip
# and the installer are made again only when the folder or the installer's script changed.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

bash scripts/setup.sh windows
PEGULON_WINDOWS_QT=$(bash scripts/qt.sh windows)
export PEGULON_WINDOWS_QT
cmake --preset windows >/dev/null
# The program alone: `ctest --preset windows` builds nothing, so the tests are built by
# `cmake --build --preset windows` when they are wanted.
cmake --build --preset windows --target pegulon

say() { echo "windows.sh: $*" >&2; }

build=$repo/build/windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=pegulon-$version-win64
zip_file=$build/$name.zip
setup_file=$build/$name-setup.exe
stage=$build/package
folder=$stage/Pegulon

triplet=x86_64-w64-mingw32
# Where the DLLs come from: Qt's, then the C++ runtime of the compiler that built Qt and the
# program, then the MinGW-w64 libraries (winpthreads).
gcc_dir=$(dirname "$("$triplet-g++-posix" -print-libgcc-file-name)")
dll_dirs=("$PEGULON_WINDOWS_QT/bin" "$gcc_dir" "/usr/$triplet/lib")
declare -A dll_path=()
for dir in "${dll_dirs[@]}"; do
    for dll in "$dir"/*.dll; do
        key=$(basename "$dll")
        key=${key,,}
        [[ -v dll_path[$key] ]] || dll_path[$key]=$dll
    done
done

# Windows' own DLLs, which every Windows has; each other import must be found above.
windows_dlls=" advapi32 authz comdlg32 d3d9 d3d11 dwmapi dxgi gdi32 imm32 kernel32 mpr msvcrt
    netapi32 ole32 oleaut32 shcore shell32 shlwapi user32 userenv uxtheme version winmm ws2_32
    wtsapi32 "
is_windows_dll() {
    local base=${1,,}
    base=${base%.dll}
    [[ $base == api-ms-win-* || $base == ext-ms-* || $windows_dlls =~ [[:space:]]"$base"[[:space:]] ]]
}

# Debian packages whose files the folder ships, for the licences: package -> the files.
declare -A shipped_from=()
note_package_of() {
    local package
    package=$(dpkg-query -S "$1" | head -n1)
    package=${package%%: *}
    shipped_from[$package]+="${shipped_from[$package]:+, }$(basename "$1")"
}

# One time for everything made here, that of the last commit: strip writes it into each PE header
# instead of the time of the run, and it is every file's time in the zip.
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}
export SOURCE_DATE_EPOCH=$epoch

rm -rf "$stage"
mkdir -p "$folder/platforms" "$folder/translations" "$folder/licenses"
"$triplet-strip" -o "$folder/pegulon.exe" "$build/app/pegulon.exe"
"$triplet-strip" -o "$folder/platforms/qwindows.dll" \
    "$PEGULON_WINDOWS_QT/plugins/platforms/qwindows.dll"

# Every DLL that the program and the platform plugin import, and those that these import, beside
# the program, where Windows looks first.
declare -A copied=()
queue=("$folder/pegulon.exe" "$folder/platforms/qwindows.dll")
while ((${#queue[@]})); do
    binary=${queue[0]}
    queue=("${queue[@]:1}")
    imports=$("$triplet-objdump" -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p')
    for dll in $imports; do
        key=${dll,,}
        if [[ -v copied[$key] ]] || is_windows_dll "$dll"; then
            continue
        fi
        if [[ ! -v dll_path[$key] ]]; then
            say "$(basename "$binary") imports $dll, which is neither Windows' own nor in ${dll_dirs[*]}"
            exit 1
        fi
        copied[$key]=1
        source_dll=${dll_path[$key]}
        "$triplet-strip" -o "$folder/$(basename "$source_dll")" "$source_dll"
        queue+=("$folder/$(basename "$source_dll")")
        if [[ $source_dll != "$PEGULON_WINDOWS_QT"/* ]]; then
            note_package_of "$source_dll"
        fi
    done
done

# Qt's own dialogs and menus in German. Qt finds its translations below its prefix, which for a
# Qt beside the program is the program's folder: no qt.conf needed.
qt_de=/usr/share/qt6/translations/qtbase_de.qm
cp "$qt_de" "$folder/translations/"
note_package_of "$qt_de"

cp LICENSE "$folder/LICENSE.txt"
cp -r "$PEGULON_WINDOWS_QT/licenses" "$folder/licenses/Qt"
{
    # shellcheck source=/dev/null
    debian=$(. /etc/os-release && echo "$PRETTY_NAME")
    echo "Pegulon is licensed under the GNU General Public License version 3 (../LICENSE.txt)."
    echo "Qt/ holds the licences of Qt and where its source comes from (Qt/SOURCE.txt)."
    echo
    echo "The other files beside Pegulon come from these packages of $debian, with"
    echo "their symbols stripped; each folder of a package's name holds its copyright file."
    echo "The source of each is in Debian's archive (apt-get source PACKAGE=VERSION)."
    for package in $(printf '%s\n' "${!shipped_from[@]}" | LC_ALL=C sort); do
        mkdir "$folder/licenses/$package"
        cp -L "/usr/share/doc/$package/copyright" "$folder/licenses/$package/"
        echo
        echo "$package: ${shipped_from[$package]}"
        dpkg-query -W -f='  source package ${source:Package}=${source:Version}\n' "$package"
    done
} >"$folder/licenses/SOURCE.txt"

# The same times and modes on every run, so that an unchanged folder gives the same zip.
chmod -R u=rwX,go=rX "$stage"
find "$stage" -exec touch -h -d "@$epoch" {} +

# The installer installs and removes the folder's files one by one: a macro of each.
files_nsh=$build/installer_files.nsh
(
    cd "$folder"
    if find . -name '*"*' | grep -q .; then
        say "a file name in $folder holds a quote"
        exit 1
    fi
    nsis_path() { # ./a/b -> a\b, with NSIS's '$' escaped
        local path=${1#.}
        path=${path#/}
        path=${path//\$/\$\$}
        echo "${path//\//\\}"
    }
    echo '!macro InstallFiles'
    find . -type d | LC_ALL=C sort | while read -r dir; do
        target=$(nsis_path "$dir")
        echo "    SetOutPath \"\$INSTDIR${target:+\\$target}\""
        find "$dir" -mindepth 1 -maxdepth 1 -type f | LC_ALL=C sort | while read -r file; do
            echo "    File \"${file#./}\""
        done
    done
    echo '!macroend'
    echo '!macro UninstallFiles'
    find . -type f | LC_ALL=C sort | while read -r file; do
        echo "    Delete \"\$INSTDIR\\$(nsis_path "$file")\""
    done
    # Deepest first, each only when empty.
    find . -mindepth 1 -type d | LC_ALL=C sort -r | while read -r dir; do
        echo "    RMDir \"\$INSTDIR\\$(nsis_path "$dir")\""
    done
    echo '!macroend'
) >"$files_nsh"

stamp_file=$build/package.stamp
stamp=$(
    {
        (cd "$stage" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
        sha256sum windows/installer.nsi "$build/installer_defines.nsh" "$files_nsh" \
            scripts/windows.sh
    } | sha256sum
)
if [[ -f $zip_file && -f $setup_file && -f $stamp_file && $(<"$stamp_file") == "$stamp" ]]; then
    say "$name.zip and $name-setup.exe are up to date"
    # As new as the program they hold, which may have been linked anew to the same bytes.
    touch "$zip_file" "$setup_file"
else
    rm -f "$stamp_file" "$zip_file" "$setup_file"
    (cd "$stage" && find Pegulon | LC_ALL=C sort | TZ=UTC zip -X -q -9 -@ "$zip_file.part.zip")
    mv "$zip_file.part.zip" "$zip_file"
    (cd "$folder" && makensis -V2 -WX -INPUTCHARSET UTF8 -NOCD \
        "-DDEFINES=$build/installer_defines.nsh" "-DFILES=$files_nsh" \
        "-DOUTFILE=$setup_file.part" "$repo/windows/installer.nsi")
    mv "$setup_file.part" "$setup_file"
    echo "$stamp" >"$stamp_file"
fi

for file in "$zip_file" "$setup_file"; do
    echo "$file ($(du -h --apparent-size "$file" | cut -f1))"
done
