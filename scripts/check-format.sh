#!/usr/bin/env bash
# Fails when a source file of the project differs from what the project's .clang-format makes of it.
# With --fix, formats them instead.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
  'fuzz/*.cpp' 'fuzz/*.h')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/quorvik-format.$$; then
  grep -E '^[^ ].*: (error|warning):' /tmp/quorvik-format.$$ | sed -E 's/:[0-9]+:[0-9]+: .*//' | sort -u |
    sed 's/^/not formatted: /' >&2
  rm -f /tmp/quorvik-format.$$
  echo "Format: run scripts/check-format.sh --fix" >&2
  exit 1
fi
rm -f /tmp/quorvik-format.$$
echo "Format: every source file follows .clang-format."
