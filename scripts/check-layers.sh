#!/usr/bin/env bash
# Checks the layer rule of scripts/layers.conf over the source tree: every project include
# names a folder its folder may use, and third-party headers appear only where allowed.
# Prints one line per offence, "file:line: ...", and exits 1 when there is any.
# usage: scripts/check-layers.sh [ROOT]   (default: the repository this script is in)
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
conf="$root/scripts/layers.conf"
[[ -f "$conf" ]] || { echo "check-layers: no $conf" >&2; exit 2; }

declare -A allowed
third_party=""
while IFS= read -r line; do
  line="${line%%#*}"
  [[ -z "${line// }" ]] && continue
  folder="${line%%:*}"
  rest="${line#*:}"
  if [[ "$folder" == "third-party" ]]; then third_party=" $rest "; else allowed[$folder]=" $rest "; fi
done <"$conf"

# Headers of the libraries only the engine layer may use, by the include's path.
third_party_pattern='^(SDL[^/]*\.h|SDL2/|epoxy/|GL/|btBulletDynamicsCommon\.h|BulletCollision/|BulletDynamics/|LinearMath/|bullet/|Recast[^/]*\.h|Detour[^/]*\.h|recastnavigation/|DetourTileCache|sqlite3\.h|nlohmann/|stb/|stb_[a-z_]*\.h|expat\.h)'

offences=0
for folder in "${!allowed[@]}"; do
  [[ -d "$root/$folder" ]] || continue
  while IFS= read -r hit; do
    file="${hit%%:*}"
    rest="${hit#*:}"
    number="${rest%%:*}"
    text="${rest#*:}"
    relative="${file#"$root"/}"
    if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      target="${BASH_REMATCH[1]}"
      [[ "$target" == */* ]] || continue # a header beside the file
      used="${target%%/*}"
      [[ -n "${allowed[$used]+x}" || -d "$root/$used" ]] || continue
      if [[ "${allowed[$folder]}" != *" $used "* ]]; then
        echo "$relative:$number: $folder/ may not include \"$target\" ($used/ is not below it in scripts/layers.conf)"
        offences=$((offences + 1))
      fi
    elif [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
      target="${BASH_REMATCH[1]}"
      if [[ "$target" =~ $third_party_pattern && "$third_party" != *" $folder "* ]]; then
        echo "$relative:$number: $folder/ may not include <$target>: third-party headers belong to the engine layer"
        offences=$((offences + 1))
      fi
    fi
  done < <(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' "$root/$folder" || true)
done
if ((offences > 0)); then
  echo "check-layers: $offences include(s) break the layer rule" >&2
  exit 1
fi
echo "check-layers: every include keeps to the layer rule"
