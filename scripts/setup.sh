#!/usr/bin/env bash
# Installs the Debian packages that are missing for what the caller is about to do:
#   bash scripts/setup.sh run        build and run the program
#   bash scripts/setup.sh package    ... and make the .deb (cpack)
#   bash scripts/setup.sh test       ... and build and run the tests and benchmarks
#   bash scripts/setup.sh screenshot ... and take the README's screenshot
#   bash scripts/setup.sh windows    ... and cross-build for Windows (scripts/qt.sh windows)
#   bash scripts/setup.sh web        ... and build for the browser (scripts/qt.sh web, scripts/web.sh)
# Nothing comes with its recommendations: each package here is named for a use of its own.
set -euo pipefail

# The compiler, CMake and Qt's headers with uic, moc and rcc (qt6-base-dev-tools, pulled in by
# qt6-base-dev); at run time the program loads its fonts and the German texts of Qt's dialogs.
# FreeType: the build turns the packaged pixel fonts into the faces the program draws with.
run_packages=(
    cmake ninja-build g++
    qt6-base-dev
    fonts-wine qt6-translations-l10n
    libfreetype-dev
)

# cpack's Debian generator computes the dependencies with dpkg-shlibdeps and finds the
# programs in the package with file.
package_packages=(
    dpkg-dev file
)

# A virtual X server with the tools that drive the program like a person and read its clipboard
# (python3 asks its window to close as a window manager does), an accessibility bus and pyatspi
# that read it as a screen reader does, Google Benchmark, the checkers of the installed package,
# and clang 14 with its sanitizer and libFuzzer runtimes for the clang build and the fuzz targets.
# weston (on its X11 backend under Xvfb), Qt's Wayland platform plugin and wl-clipboard: the
# program runs natively on a Wayland compositor with the title bars Qt draws itself, and a
# second program reads its clipboard there. openbox is the window manager of the storm run.
test_packages=(
    xvfb xauth xdotool xclip python3 openbox
    weston qt6-wayland wl-clipboard
    at-spi2-core python3-pyatspi dbus-daemon
    libbenchmark-dev
    lintian appstream desktop-file-utils
    clang-14 libclang-rt-14-dev
)

screenshot_packages=(
    xvfb xauth xdotool maim
)

# The MinGW-w64 cross compiler (posix threads, for std::thread and std::mutex); dpkg-dev unpacks
# Debian's qt6-base source for the cross-built Qt, whose own tools (moc, uic, rcc) come from the
# host's qt6-base-dev. Wine runs the Windows tests and the program, NSIS makes the installer, zip
# the portable folder; locales gives Wine the German locale the program is tested in. icotool
# (icoutils) makes the exe's icon. The Windows tests run on a virtual X server, where one drives
# the program with xdotool and another unpacks the zip and watches the program's window.
windows_packages=(
    g++-mingw-w64-x86-64-posix dpkg-dev
    wine wine64 nsis zip locales icoutils
    unzip xvfb xauth xdotool
)

# Debian's emscripten (with its clang, lld and binaryen) builds Qt and the program for WebAssembly;
# dpkg-dev unpacks Debian's qt6-base source. Chromium runs the page's end-to-end test and the
# benchmark; Firefox ESR and WebKitGTK (through its WebDriver, the engine of Safari) run the same
# test, under a virtual X server (xdotool presses real keys there, xclip reads its clipboard);
# puppeteer-core, which drives Chromium and Firefox, comes from npm (tests/web/package-lock.json).
# brotli precompresses the site's large files. node and npm come from Debian where there are none (see below).
web_packages=(
    emscripten dpkg-dev brotli
    chromium
    firefox-esr webkit2gtk-driver xvfb xauth xdotool xclip
)

packages=("${run_packages[@]}")
for purpose in "$@"; do
    case "$purpose" in
    run) ;;
    package) packages+=("${package_packages[@]}") ;;
    test) packages+=("${package_packages[@]}" "${test_packages[@]}") ;;
    screenshot) packages+=("${screenshot_packages[@]}") ;;
    windows) packages+=("${windows_packages[@]}") ;;
    web)
        packages+=("${web_packages[@]}")
        # A node that is already there stays (one from elsewhere brings its own npm, beside
        # which Debian's npm package cannot be installed); only what is missing comes from
        # Debian.
        if ! command -v node >/dev/null; then
            packages+=(nodejs)
        fi
        if ! command -v npm >/dev/null; then
            packages+=(npm)
        fi
        ;;
    *)
        echo "setup.sh: unknown purpose '$purpose' (run, package, test, screenshot, windows, web)" >&2
        exit 2
        ;;
    esac
done

# Root installs as it is; any other user through sudo.
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Wine takes its Windows locale from the Unix one: the Windows tests run the program in German
# number settings (decimal comma), which needs the German UTF-8 locale. It is enabled in
# /etc/locale.gen, from which every upgrade of Debian's locales package makes the locales anew
# (one compiled by localedef alone would be gone after it), and made by locale-gen, which leaves
# the locales already made as they are.
for purpose in "$@"; do
    if [ "$purpose" = windows ] && { ! grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null ||
        ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; }; then
        echo "Enabling the locale de_DE.UTF-8"
        if grep -q '^# *de_DE.UTF-8 UTF-8$' /etc/locale.gen; then
            "${sudo_cmd[@]}" sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)$/\1/' /etc/locale.gen
        else
            echo 'de_DE.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
        fi
        "${sudo_cmd[@]}" locale-gen --keep-existing
    fi
done
