#!/usr/bin/env bash
# The 32-bit Windows program: cross-builds it, checks that it imports only DLLs that come with
# Windows, and runs the unit tests and the command-line tests against it under Wine.
# The command-line tests are the native ones, so the native build in build/ must exist first.
set -euo pipefail
cd "$(dirname "$0")/.."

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

# Linked statically, the program needs no DLL beyond these.
allowed_dlls="kernel32.dll msvcrt.dll"
imports=$(i686-w64-mingw32-objdump -p build-windows/vellumar.exe | awk '/DLL Name:/ {print $3}')
echo "vellumar.exe imports:" $imports
unexpected=""
for dll in $imports; do
  case " $allowed_dlls " in
    *" ${dll,,} "*) ;;
    *) unexpected="$unexpected $dll" ;;
  esac
done
if [ -z "$imports" ] || [ -n "$unexpected" ]; then
  echo "vellumar.exe must import only from: $allowed_dlls; it also imports:${unexpected:- (none found)}" >&2
  exit 1
fi

# A fresh 32-bit Wine prefix, with one Wine server and its services kept up for the whole run.
# They start here, before any test, so that no test's output pipes are held open by them.
export WINEARCH=win32 WINEPREFIX="$PWD/build-windows/wineprefix" WINEDEBUG=-all
rm -rf "$WINEPREFIX" && mkdir -p "$WINEPREFIX"
wineserver -p
trap 'wineserver -k' EXIT
wineboot -i >/dev/null 2>&1

ctest --preset windows

VELLUMAR_PROGRAM="$PWD/build-windows/vellumar.exe" VELLUMAR_LAUNCHER=wine \
  VELLUMAR_EXAMPLES="$PWD/examples" build/tests/cli_tests
