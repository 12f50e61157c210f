#!/usr/bin/env bash
# Makes the three packages and checks them as a user gets them: the files each one holds, the
# Windows guide's line ends, and the program from each converting the example to the same bytes
# as the native build's program (vellumar.exe under Wine, the Debian package's vellumar from the
# PATH after dpkg -i). Needs the native build in build/, the Windows build in build-windows/
# (as .ci/run makes them) and root, for dpkg.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/wine.sh

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/CPackConfig.cmake)
tarball=build/vellumar-$version-Linux.tar.gz
debian=build/vellumar_${version}_$(dpkg --print-architecture).deb
zip=build-windows/vellumar-$version-win32.zip
scratch=$(mktemp -d)

installed=""
cleanup() {
  if [ -n "$installed" ]; then dpkg -r vellumar >/dev/null; fi
  wineserver -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "package check failed: $*" >&2
  exit 1
}

# The manual page renders without a warning.
groff_warnings=$(groff -ww -z -man man/*.1 2>&1)
[ -z "$groff_warnings" ] || fail "the manual page has warnings: $groff_warnings"

# One command each, as the README shows.
rm -f "$tarball" "$debian" "$zip"
cpack --config build/CPackConfig.cmake -G TGZ
cpack --config build/CPackConfig.cmake -G DEB
cpack --config build-windows/CPackConfig.cmake
ls -l "$tarball" "$debian" "$zip"

# Files in an archive listing, folders left out, sorted.
files_of() { grep -v '/$' | sed 's|^\./||' | sort; }
expect_files() {
  local what=$1 actual=$2 expected=$3
  [ "$actual" = "$expected" ] || fail "$what holds"$'\n'"$actual"$'\n'"instead of"$'\n'"$expected"
}

# Converts the example with the given command (the program and any launcher) in a folder of its
# own, and checks the bytes against the native program's.
converts_example() {
  local name=$1
  shift
  mkdir -p "$scratch/$name"
  cp examples/ball.cob examples/ball.rcb "$scratch/$name/"
  (cd "$scratch/$name" && "$@" ball.cob ball2.cob ball.s16 ball.rcb)
  cmp "$scratch/reference/ball2.cob" "$scratch/$name/ball2.cob" ||
    fail "$name converts the example to other bytes than build/vellumar"
  echo "$name converts the example to the same bytes as build/vellumar"
}
converts_example reference "$PWD/build/vellumar"

# The Linux tarball: the installed layout under one folder.
top=vellumar-$version-Linux
expect_files "$tarball" "$(tar tzf "$tarball" | files_of)" "$(printf '%s\n' \
  "$top/bin/vellumar" "$top/share/doc/vellumar/LICENSE" "$top/share/doc/vellumar/README.md" \
  "$top/share/man/man1/vellumar.1")"
tar xzf "$tarball" -C "$scratch"
converts_example tarball "$scratch/$top/bin/vellumar"

# The Windows zip: the program and two text files with CR LF line ends, unpacked as they are.
expect_files "$zip" "$(unzip -Z1 "$zip" | files_of)" "$(printf '%s\n' LICENSE.txt README.txt vellumar.exe)"
unzip -q "$zip" -d "$scratch/zip"
for text in README.txt LICENSE.txt; do
  if grep -qv $'\r$' "$scratch/zip/$text" || [ "$(tail -c 2 "$scratch/zip/$text" | od -An -tx1)" != " 0d 0a" ]; then
    fail "$text in $zip has lines that do not end in CR LF"
  fi
done
start_wine
converts_example zip bounded 120 wine "$scratch/zip/vellumar.exe"

# The Debian package: its fields and files, then installed with dpkg and run from the PATH.
[ "$(dpkg-deb -f "$debian" Maintainer)" = "the Vellumar developers" ] || fail "$debian: Maintainer"
dpkg-deb -f "$debian" Description
expect_files "$debian" "$(dpkg-deb -c "$debian" | awk '{print $6}' | files_of)" "$(printf '%s\n' \
  usr/bin/vellumar usr/share/doc/vellumar/LICENSE usr/share/doc/vellumar/README.md \
  usr/share/man/man1/vellumar.1)"
dpkg -i "$debian"
installed=yes
hash -r
[ "$(command -v vellumar)" = /usr/bin/vellumar ] || fail "vellumar on the PATH is '$(command -v vellumar)'"
converts_example debian vellumar

# The manual page, unless this machine's dpkg leaves manual pages out (path-exclude in
# /etc/dpkg/dpkg.cfg.d/, as minimal container images do): then the page from the package itself.
if [ -e /usr/share/man/man1/vellumar.1 ]; then
  [ "$(man -w vellumar)" = /usr/share/man/man1/vellumar.1 ] || fail "man -w vellumar: $(man -w vellumar)"
  man vellumar | grep "convert a Creatures 1 object file" >/dev/null || fail "man vellumar shows no page"
  echo "man vellumar shows the installed page"
elif grep -qs '^path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
  echo "dpkg here leaves out /usr/share/man; checking the page inside $debian instead"
  dpkg-deb -x "$debian" "$scratch/deb"
  man -l "$scratch/deb/usr/share/man/man1/vellumar.1" | grep "convert a Creatures 1 object file" >/dev/null ||
    fail "the manual page in $debian does not render"
else
  fail "dpkg -i did not install /usr/share/man/man1/vellumar.1"
fi

dpkg -r vellumar
installed=""
hash -r
if command -v vellumar; then fail "vellumar is still on the PATH after dpkg -r"; fi
echo "packages checked: $tarball $debian $zip"
