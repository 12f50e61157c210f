#!/usr/bin/env bash
# Makes every package from fresh builds into one folder, with a SHA256SUMS file that
# `sha256sum -c SHA256SUMS` checks there: the Linux tarball and Debian package, and the Windows zip
# (cross-compiled with MinGW-w64), each with the page vellumar.html (built with Emscripten). Each
# build makes the programs or the page and nothing else, in build-dist/web, build-dist/linux and
# build-dist/windows.
#
#   packaging/dist.sh [folder]        (default: dist)
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-dist}
builds=build-dist

rm -rf "$builds"
export NODE_PATH=/usr/share/nodejs  # Emscripten's tools need it on Debian
cmake -S . -B "$builds/web" -DVELLUMAR_BUILD_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
cmake --build "$builds/web" -j 2
page=$PWD/$builds/web/vellumar.html
cmake -S . -B "$builds/linux" -DVELLUMAR_PAGE="$page"
cmake --build "$builds/linux" -j 2 --target packages
cmake -S . -B "$builds/windows" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake" \
  -DVELLUMAR_PAGE="$page"
cmake --build "$builds/windows" -j 2 --target packages

packages=("$builds"/linux/vellumar-*-Linux.tar.gz "$builds"/linux/vellumar_*.deb
  "$builds"/windows/vellumar-*-win32.zip)
mkdir -p "$out"
rm -f "$out/SHA256SUMS"
cp "${packages[@]}" "$out/"
(cd "$out" && sha256sum -- "${packages[@]##*/}" >SHA256SUMS)
echo "packages in $out/:"
cat "$out/SHA256SUMS"
