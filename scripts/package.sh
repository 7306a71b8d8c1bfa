#!/usr/bin/env bash
# Installs what is missing, builds the program and makes the Debian package
# build/default/pegulon_3.1.0.0_amd64.deb, which apt-get then installs with what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh package
cmake --preset default >/dev/null
cmake --build --preset default
(cd build/default && cpack -G DEB)

echo "Install it with:"
echo "    sudo apt-get install ./build/default/pegulon_3.1.0.0_amd64.deb"
