#!/usr/bin/env bash
# Makes every package from fresh builds into one folder, with a SHA256SUMS file that
# `sha256sum -c SHA256SUMS` checks there: the Linux tarball and Debian package, and the Windows zip
# (cross-compiled with MinGW-w64). Each build makes the programs and nothing else, in
# build-dist/linux and build-dist/windows.
#
#   packaging/dist.sh [folder]        (default: dist)
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-dist}
builds=build-dist

rm -rf "$builds"
cmake -S . -B "$builds/linux"
cmake --build "$builds/linux" -j 2 --target packages
cmake -S . -B "$builds/windows" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake"
cmake --build "$builds/windows" -j 2 --target packages

packages=("$builds"/linux/vellumar-*-Linux.tar.gz "$builds"/linux/vellumar_*.deb
  "$builds"/windows/vellumar-*-win32.zip)
mkdir -p "$out"
rm -f "$out/SHA256SUMS"
cp "${packages[@]}" "$out/"
(cd "$out" && sha256sum -- "${packages[@]##*/}" >SHA256SUMS)
echo "packages in $out/:"
cat "$out/SHA256SUMS"
