#!/usr/bin/env bash
# The 32-bit Windows programs: cross-builds them, checks that each imports only DLLs that come
# with Windows, and runs the unit tests and the command-line tests against vellumar.exe,
# vellumar-sprite.exe and vellumar-port.exe under Wine, each Wine run bounded in time.
# The command-line tests are the native ones, so the native build in build/ must exist first.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/wine.sh

# The name tests take Wine's code page from these locales and skip a locale that is missing:
# here a missing one is an error, so that no test is skipped silently.
installed_locales=$(locale -a)
for wanted in en_US ru_RU ja_JP; do
  if ! grep -qix "$wanted\.utf-\?8" <<<"$installed_locales"; then
    echo "locale $wanted.UTF-8 is not generated (locales package, locale-gen): see .ci/run" >&2
    exit 1
  fi
done

cmake --preset windows
cmake --build --preset windows

# Linked statically, the programs need no DLL beyond these.
allowed_dlls="kernel32.dll msvcrt.dll"
check_imports() {
  local program=$1 imports unexpected=""
  imports=$(i686-w64-mingw32-objdump -p "$program" | awk '/DLL Name:/ {print $3}')
  echo "$program imports:" $imports
  for dll in $imports; do
    case " $allowed_dlls " in
      *" ${dll,,} "*) ;;
      *) unexpected="$unexpected $dll" ;;
    esac
  done
  if [ -z "$imports" ] || [ -n "$unexpected" ]; then
    echo "$program must import only from: $allowed_dlls; it also imports:${unexpected:- (none found)}" >&2
    return 1
  fi
}
for program in build-windows/*.exe; do
  check_imports "$program"
done

# A fresh prefix for every run.
rm -rf "$WINEPREFIX"
start_wine
trap 'wineserver -k' EXIT

# Each test case at most 120 s; listing a test program's cases has its own bound (tests/).
bounded 1800 ctest --preset windows --timeout 120

# The native command-line tests against the three .exe programs, each case a ctest test of its own;
# build/ is set back afterwards, so that its own test run stays native.
cmake -S . -B build -DVELLUMAR_WINE_PROGRAMS="$PWD/build-windows" >/dev/null
status=0
bounded 1800 ctest --test-dir build --label-regex '^wine$' --timeout 120 --output-on-failure ||
  status=$?
cmake -S . -B build -DVELLUMAR_WINE_PROGRAMS= >/dev/null
exit "$status"
