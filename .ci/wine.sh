# Sourced by the CI scripts that run Windows programs: a 32-bit Wine prefix in build-windows/
# and a time bound for every Wine run, so that a stuck Wine fails CI instead of stalling it.

export WINEARCH=win32 WINEPREFIX="$PWD/build-windows/wineprefix" WINEDEBUG=-all

# Runs a command for at most $1 seconds, and says so when it ran out of time.
bounded() {
  local seconds=$1 status=0
  shift
  timeout --kill-after=10 "$seconds" "$@" || status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "timed out after $seconds s: $*" >&2
  fi
  return "$status"
}

# Starts one Wine server, kept up until `wineserver -k`, and the prefix's services (making the
# prefix when it is missing). They start before any test, so that no test's output pipes are
# held open by them.
start_wine() {
  mkdir -p "$WINEPREFIX"
  bounded 60 wineserver -p
  bounded 300 wineboot -i >/dev/null 2>&1
}
