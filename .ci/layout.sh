#!/usr/bin/env bash
# Keeps docs/layout.md true to the tracked files: every top-level folder and file is named in it,
# and so is every file below them, by its name or by its name without the extension (`port_run`
# names port_run.cc and port_run.h), each in backquotes. tests/ and docs/ are described there by
# their patterns, so their own files are left out. Prints what is missing and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

layout=docs/layout.md
# Every backquoted token of the page, one a line, split at blanks and commas.
named=$(grep -o '`[^`]*`' "$layout" | tr -d '`' | tr ' ,' '\n\n' | sed '/^$/d' | sort -u)
is_named() { grep -qxF -- "$1" <<<"$named"; }

missing=()
while IFS= read -r file; do
  top=${file%%/*}
  if [ "$top" = "$file" ]; then
    is_named "$file" || missing+=("$file")
    continue
  fi
  is_named "$top/" || missing+=("$top/")
  case $top in tests | docs) continue ;; esac
  name=${file##*/}
  is_named "$name" || is_named "${name%.*}" || is_named "$file" || missing+=("$file")
done < <(git ls-files)

if [ ${#missing[@]} -gt 0 ]; then
  echo "$layout does not name these tracked files and folders:" >&2
  printf '  %s\n' $(printf '%s\n' "${missing[@]}" | sort -u) >&2
  exit 1
fi
echo "$layout names every tracked folder and file"
