#!/usr/bin/env bash
# Fails when a layer includes a header of a layer above it, or when the plain C++ packers include
# anything of Qt. The layers, lowest first: geometry, model (which uses the product shapes of
# geometry), search, data, output, pagelogic, ui, app. Tests, benchmarks and fuzzers may include
# every layer.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The layers each layer may include besides itself.
declare -A allowed=(
  [geometry]=""
  [model]="geometry"
  [search]="geometry model"
  [data]="geometry model search"
  [output]="geometry model search data"
  [pagelogic]="geometry model search data output"
  [ui]="geometry model search data output pagelogic"
  [app]="geometry model search data output pagelogic ui"
)
layers="${!allowed[*]}"

status=0
for layer in $layers; do
  while IFS= read -r line; do
    file="${line%%:*}"
    rest="${line#*:}"
    number="${rest%%:*}"
    target="$(sed -E 's/^[^"]*"([a-z]+)\/.*/\1/' <<<"${rest#*:}")"
    [ "$target" = "$layer" ] && continue
    case " $layers " in *" $target "*) ;; *) continue ;; esac
    case " ${allowed[$layer]} " in
      *" $target "*) ;;
      *) echo "$file:$number: the $layer layer includes a header of the $target layer above it" >&2; status=1 ;;
    esac
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' "src/$layer" --include='*.h' --include='*.cpp' || true)
done

# The packers need nothing but the C++ standard library.
if qt="$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' src/geometry --include='*.h' --include='*.cpp')"; then
  while IFS= read -r line; do
    echo "${line%%:*}: the geometry layer includes Qt: ${line#*:*:}" >&2
  done <<<"$qt"
  status=1
fi

[ "$status" -eq 0 ] && echo "Layers: every include points down."
exit "$status"
