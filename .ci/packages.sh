#!/usr/bin/env bash
# Makes the three packages with packaging/dist.sh and checks them as a user gets them: their
# checksums, that making them built no test, the files each one holds, the Windows guide's line
# ends, lintian on the Debian package (no error; warnings are listed), the page in each, and the
# programs from each converting the object and its sprite file, and porting the example, to the
# same bytes as the native build's programs (the .exe programs under Wine, the Debian package's
# from the PATH after dpkg -i); then the `packages` target of a build given no page, with and
# without Emscripten. Needs the native build in build/ (as .ci/run makes it) and root, for dpkg.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/wine.sh

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/CPackConfig.cmake)
tarball=dist/vellumar-$version-Linux.tar.gz
debian=dist/vellumar_${version}_$(dpkg --print-architecture).deb
zip=dist/vellumar-$version-win32.zip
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

# The manual pages render without a warning.
groff_warnings=$(groff -ww -z -man man/*.1 2>&1)
[ -z "$groff_warnings" ] || fail "the manual pages have warnings: $groff_warnings"

# One command for all three, as the README shows; it builds the programs and the page, nothing
# else.
rm -rf dist
bash packaging/dist.sh
web_page=$PWD/build-dist/web/vellumar.html
ls -l "$tarball" "$debian" "$zip"
[ "$(awk '{print $2}' dist/SHA256SUMS | sort)" = "$(printf '%s\n' "${tarball#dist/}" "${debian#dist/}" "${zip#dist/}" | sort)" ] ||
  fail "dist/SHA256SUMS lists$(cat dist/SHA256SUMS)"
(cd dist && sha256sum -c SHA256SUMS) || fail "dist/SHA256SUMS does not match the packages"
tests_built=$(find build-dist -type f \( -name 'unit_tests*' -o -name 'cli_tests*' -o -name 'libgtest*' \) \
  ! -name '*.cmake')
[ -z "$tests_built" ] || fail "making the packages built tests: $tests_built"

# Files in an archive listing, folders left out, sorted.
files_of() { grep -v '/$' | sed 's|^\./||' | sort; }
expect_files() {
  local what=$1 actual=$2 expected=$3
  [ "$actual" = "$expected" ] || fail "$what holds"$'\n'"$actual"$'\n'"instead of"$'\n'"$expected"
}

# Converts the example object and its sprite file in a folder of their own with the programs
# whose names start with $2 (a folder, or nothing for the PATH) and end with $3 (.exe, or
# nothing), started by the launcher words after them, if any; checks the bytes against the
# native programs'.
converts_examples() {
  local name=$1 start=$2 end=$3
  shift 3
  mkdir -p "$scratch/$name"
  cp examples/ball.cob examples/ball.rcb examples/ball.spr examples/ball.wav "$scratch/$name/"
  (cd "$scratch/$name" && "$@" "${start}vellumar$end" ball.cob ball2.cob ball.s16 ball.rcb &&
    "$@" "${start}vellumar-sprite$end" ball.spr ball.s16 &&
    "$@" "${start}vellumar-port$end" ball.cob </dev/null)
  for file in ball2.cob ball.s16 ball-c2.cob; do
    cmp "$scratch/reference/$file" "$scratch/$name/$file" ||
      fail "$name converts the example to another $file than the programs in build/"
  done
  echo "$name converts the example object and sprite file to the same bytes as build/"
}
converts_examples reference "$PWD/build/" ""

# The Linux tarball: the installed layout under one folder.
top=vellumar-$version-Linux
expect_files "$tarball" "$(tar tzf "$tarball" | files_of)" "$(printf '%s\n' \
  "$top/bin/vellumar" "$top/bin/vellumar-port" "$top/bin/vellumar-sprite" \
  "$top/share/doc/vellumar/README.md" "$top/share/doc/vellumar/changelog.gz" \
  "$top/share/doc/vellumar/copyright" "$top/share/doc/vellumar/messages.md" \
  "$top/share/man/man1/vellumar-port.1.gz" \
  "$top/share/man/man1/vellumar-sprite.1.gz" "$top/share/man/man1/vellumar.1.gz" \
  "$top/share/vellumar/vellumar.html")"
tar xzf "$tarball" -C "$scratch"
cmp "$web_page" "$scratch/$top/share/vellumar/vellumar.html" || fail "$tarball holds another page"
converts_examples tarball "$scratch/$top/bin/" ""

# The Windows zip: the programs, the page and four text files with CR LF line ends, unpacked as
# they are.
zip_files=$(printf '%s\n' LICENSE.txt MESSAGES.txt README.txt THIRD_PARTY.txt vellumar-port.exe \
  vellumar-sprite.exe vellumar.exe vellumar.html)
expect_files "$zip" "$(unzip -Z1 "$zip" | files_of)" "$zip_files"
unzip -q "$zip" -d "$scratch/zip"
cmp "$web_page" "$scratch/zip/vellumar.html" || fail "$zip holds another page"
for text in README.txt MESSAGES.txt LICENSE.txt THIRD_PARTY.txt; do
  if grep -qv $'\r$' "$scratch/zip/$text" || [ "$(tail -c 2 "$scratch/zip/$text" | od -An -tx1)" != " 0d 0a" ]; then
    fail "$text in $zip has lines that do not end in CR LF"
  fi
done
start_wine
converts_examples zip "$scratch/zip/" .exe bounded 120 wine

# The Debian package: Debian's own checks, its fields and files, then installed with dpkg and run
# from the PATH.
lintian --fail-on error "$debian" || fail "lintian finds errors in $debian"
dpkg-deb -f "$debian" Maintainer Section Description
expect_files "$debian" "$(dpkg-deb -c "$debian" | awk '{print $6}' | files_of)" "$(printf '%s\n' \
  usr/bin/vellumar usr/bin/vellumar-port usr/bin/vellumar-sprite \
  usr/share/doc/vellumar/README.md usr/share/doc/vellumar/changelog.gz \
  usr/share/doc/vellumar/copyright usr/share/doc/vellumar/messages.md \
  usr/share/man/man1/vellumar-port.1.gz \
  usr/share/man/man1/vellumar-sprite.1.gz usr/share/man/man1/vellumar.1.gz \
  usr/share/vellumar/vellumar.html)"
dpkg -i "$debian"
installed=yes
hash -r
for program in vellumar vellumar-sprite vellumar-port; do
  [ "$(command -v $program)" = /usr/bin/$program ] || fail "$program on the PATH is '$(command -v $program)'"
done
converts_examples debian "" ""

# Each manual page (the program, and words of its NAME line), unless this machine's dpkg leaves
# manual pages out (path-exclude in /etc/dpkg/dpkg.cfg.d/, as minimal container images do): then
# the page from the package itself.
pages=("vellumar:convert a Creatures 1 object file" "vellumar-sprite:convert a Creatures 1 sprite file"
  "vellumar-port:port a Creatures 1 object to Creatures 2")
if [ -e /usr/share/man/man1/vellumar.1.gz ]; then
  for page in "${pages[@]}"; do
    program=${page%%:*}
    [ "$(man -w "$program")" = "/usr/share/man/man1/$program.1.gz" ] || fail "man -w $program: $(man -w "$program")"
    man "$program" | grep "${page#*:}" >/dev/null || fail "man $program shows no page"
    echo "man $program shows the installed page"
  done
elif grep -qs '^path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
  echo "dpkg here leaves out /usr/share/man; checking the pages inside $debian instead"
  dpkg-deb -x "$debian" "$scratch/deb"
  for page in "${pages[@]}"; do
    program=${page%%:*}
    man -l "$scratch/deb/usr/share/man/man1/$program.1.gz" | grep "${page#*:}" >/dev/null ||
      fail "the manual page $program.1 in $debian does not render"
  done
else
  fail "dpkg -i did not install /usr/share/man/man1/vellumar.1.gz"
fi

dpkg -r vellumar
installed=""
hash -r
for program in vellumar vellumar-sprite vellumar-port; do
  if command -v $program; then fail "$program is still on the PATH after dpkg -r"; fi
done
# The `packages` target of a build given no page: where Emscripten is missing it stops, says how
# to give the page or leave it out, and makes no package; told to leave it out, it makes them
# without; where Emscripten is installed, it builds the page and packs it (in dist.sh's Windows
# build, whose programs are built already).
linux_build=build-dist/linux
rm -f "$linux_build"/vellumar*.tar.gz "$linux_build"/vellumar*.deb
cmake -S . -B "$linux_build" -DVELLUMAR_PAGE= -DVELLUMAR_EMCC=OFF >/dev/null
if said=$(cmake --build "$linux_build" -j 2 --target packages 2>&1); then
  fail "the packages target made packages without the page and without Emscripten"
fi
for advice in "-DVELLUMAR_PAGE=\$PWD/build-web/vellumar.html" "-DVELLUMAR_PAGE=OFF"; do
  grep -qF -- "$advice" <<<"$said" || fail "the packages target stopped without saying $advice: $said"
done
if ls "$linux_build"/vellumar*.tar.gz "$linux_build"/vellumar*.deb 2>/dev/null; then
  fail "the packages target made a package although it stopped"
fi
echo "without Emscripten, the packages target stops and says how to add the page"
cmake -S . -B "$linux_build" -DVELLUMAR_PAGE=OFF >/dev/null
cmake --build "$linux_build" -j 2 --target packages >/dev/null
if tar tzf "$linux_build"/vellumar-"$version"-Linux.tar.gz | grep 'vellumar\.html'; then
  fail "the tarball holds the page although it was left out"
fi
echo "with VELLUMAR_PAGE=OFF, the packages are made without the page"

windows_build=build-dist/windows
rm -f "$windows_build"/vellumar-*-win32.zip
cmake -S . -B "$windows_build" -DVELLUMAR_PAGE= -UVELLUMAR_EMCC >/dev/null
cmake --build "$windows_build" -j 2 --target packages >/dev/null
auto_zip=$windows_build/vellumar-$version-win32.zip
expect_files "$auto_zip" "$(unzip -Z1 "$auto_zip" | files_of)" "$zip_files"
unzip -p "$auto_zip" vellumar.html | cmp - "$windows_build/page/vellumar.html" ||
  fail "$auto_zip holds another page than the one its build made"
echo "where Emscripten is installed, the packages target builds the page and packs it"

echo "packages checked: $tarball $debian $zip"
